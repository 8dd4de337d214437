// A player who only hears: it presses real X keys (xdotool, to the window
// that has the focus) and knows the game only from what speech-dispatcher
// was given to say, one utterance a line of the voice's log ("SECONDS
// TEXT", speech_session.sh). It sets a name and ten mines, checks that
// quick moves leave no stale speech behind, reads the board aloud and wins
// a game (a lost one is played again). Every utterance stays in
// OUTPUT_DIR/heard.txt, the keys with their times in OUTPUT_DIR/keys.txt.
//
//   node by_ear.mjs page|window SPOKEN_LOG OUTPUT_DIR
//
// page: the game in a browser, read by Orca, which also echoes the keys;
// window: the game's own window, speaking with --voz.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { nextMove } from '../web/blind_player.mjs';

const [display, log, outDir] = process.argv.slice(2);
if (!['page', 'window'].includes(display) || !log || !outDir) {
  console.error('usage: node by_ear.mjs page|window SPOKEN_LOG OUTPUT_DIR');
  process.exit(2);
}
const MINES = 10;
const ROWS = 22, COLUMNS = 35;
const GAMES = 20;
const GIVE_UP_MS = 20000;
const POLL_MS = 20;
const QUICK_MOVES = 10;
// Time enough for speech that would still come after quick keys.
const QUIET_MS = 2000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const keysPressed = [];
let keyCount = 0;

// Real key presses, to whatever window has the focus.
function press(...names) {
  execFileSync('xdotool', ['key', '--delay', '30', ...names]);
  keyCount += names.length;
  keysPressed.push(`${(Date.now() / 1000).toFixed(3)} ${names.join(' ')}`);
  return Date.now() / 1000;
}

class Ear {
  constructor(file) {
    this.file = file;
    this.taken = 0;  // utterances heard so far
  }

  all() {
    return readFileSync(this.file, 'utf8').split('\n').filter((line) => line !== '').map((line) => {
      const space = line.indexOf(' ');
      return { at: Number(line.slice(0, space)), text: line.slice(space + 1).trim() };
    });
  }

  // The utterances after those heard, up to and with the first that
  // `wanted` accepts; they are heard.
  async hear(wanted, what) {
    const deadline = Date.now() + GIVE_UP_MS;
    for (;;) {
      const said = this.all();
      for (let i = this.taken; i < said.length; ++i) {
        if (!wanted(said[i].text)) continue;
        const heard = said.slice(this.taken, i + 1);
        this.taken = i + 1;
        return heard[heard.length - 1].text;
      }
      if (Date.now() > deadline) {
        assert.fail(`nothing said ${what}; the last: ${said.slice(-3).map((s) => s.text).join(' | ')}`);
      }
      await sleep(POLL_MS);
    }
  }

  // Waits until nothing new was said for `ms`; returns what was said since
  // those heard, all of it heard.
  async quiet(ms) {
    let count = this.all().length;
    let since = Date.now();
    while (Date.now() - since < ms) {
      await sleep(POLL_MS);
      const now = this.all().length;
      if (now !== count) {
        count = now;
        since = Date.now();
      }
    }
    const said = this.all().slice(this.taken);
    this.taken += said.length;
    return said;
  }
}

const CELL = /fila (\d+), columna (\d+): ([^.]+)\./;
// A row of the copy, one symbol a cell (a row that ends in "." gets no
// full stop of its own).
const ROW_SYMBOLS = new RegExp(`fila (\\d+): ([#.M*X1-8]{${COLUMNS}})`, 'g');

// The cell a cell's words name, as the board's symbol.
function symbolOf(words) {
  if (words === 'cubierta') return '#';
  if (words === 'vacía') return '.';
  if (words === 'marcada') return 'M';
  const digit = /^(\d) minas? alrededor$/.exec(words);
  return digit ? digit[1] : '?';
}

// The board as the player knows it, row by row.
class Board {
  constructor() {
    this.rows = Array.from({ length: ROWS }, () => Array(COLUMNS).fill('#'));
  }

  text() {
    return this.rows.map((row) => row.join(''));
  }

  // What a whole reading of the board said.
  takeRows(said) {
    let count = 0;
    for (const [, row, cells] of said.matchAll(ROW_SYMBOLS)) {
      this.rows[Number(row) - 1] = [...cells];
      ++count;
    }
    return count;
  }

  takeCell(said) {
    const [, row, column, words] = CELL.exec(said);
    this.rows[Number(row) - 1][Number(column) - 1] = symbolOf(words);
  }
}

// Reads the whole board aloud: the page's L, the copy of the screen.
async function readBoard(ear, board) {
  press('l');
  const said = await ear.hear((t) => t.includes(`fila ${ROWS}: `), 'of the whole board');
  assert.equal(board.takeRows(said), ROWS, 'every row is read');
}

const transcript = [];
async function main() {
  const ear = new Ear(log);
  const started = Date.now();
  try {
    await ear.hear((t) => t.startsWith('Pantalla de minas: menú principal.'), 'of the menu at the start');
    if (display === 'page') {
      const before = ear.all().map((s) => s.text).join(' | ');
      assert.doesNotMatch(before, /persistent storage/, 'no storage prompt at the first visit');
    }
    // The menu's 1, as it comes: no key of the reader's pressed first.
    press('1');
    await ear.hear((t) => t.startsWith('Pantalla de minas: nombre y número de minas.'), 'of the name screen after 1');
    press('O', 'i', 'd', 'o', 'Return');
    await ear.hear((t) => t.includes('Escriba un número: Minas:'), 'of the mine count asked for');
    press('1', '0', 'Return');
    await ear.hear((t) => t.includes(`Número de minas: ${MINES}.`), 'of the menu with ten mines');

    // Quick moves: afterwards at most the last cell and one older one.
    press('4');
    await ear.hear((t) => t.startsWith('Pantalla de minas: tablero de juego.'), 'of the board');
    const last = press(...Array(QUICK_MOVES).fill('Right'));
    const after = (await ear.quiet(QUIET_MS)).filter((s) => s.at >= last && CELL.test(s.text));
    assert.ok(after.length >= 1, 'the last cell is said');
    assert.match(after[after.length - 1].text, new RegExp(`^fila 1, columna ${1 + QUICK_MOVES}: cubierta\\.$`));
    assert.ok(after.length <= 2, `stale cells said after the last key: ${after.map((s) => s.text).join(' | ')}`);
    press('Escape');
    await ear.hear((t) => t.startsWith('¡¡¡BOUMMM!!!'), 'of the game given up');
    press('x');
    await ear.hear((t) => t.startsWith('Pantalla de minas: menú principal.'), 'of the menu after the game');

    const gameStarted = { at: Date.now(), keys: keyCount };
    let won = false;
    for (let played = 0; played < GAMES && !won; ++played) {
      press('4');
      await ear.hear((t) => t.startsWith('Pantalla de minas: tablero de juego.'), 'of the board');
      const board = new Board();
      const mines = new Set();
      let row = 1, column = 1;
      for (;;) {
        const move = nextMove(board.text(), MINES, mines);
        const arrows = [];
        for (; row < move.row; ++row) arrows.push('Down');
        for (; row > move.row; --row) arrows.push('Up');
        for (; column < move.column; ++column) arrows.push('Right');
        for (; column > move.column; --column) arrows.push('Left');
        const cell = `fila ${row}, columna ${column}: `;
        if (arrows.length > 0) {
          press(...arrows);
          await ear.hear((t) => t === `${cell}cubierta.`, `of the arrow on ${cell}`);
        }
        press('Return');
        const said = await ear.hear((t) => t.includes(cell) || /CONSEGUIDO|BOUMMM/.test(t), `of what ${cell}held`);
        transcript.push(said);
        if (/^(CONSEGUIDO!!!|¡¡¡BOUMMM!!!)/.test(said)) {
          won = said.startsWith('CONSEGUIDO');
          press('x');
          await ear.hear((t) => t.startsWith('Pantalla de minas: menú principal.'), 'of the menu after the game');
          break;
        }
        if (said.startsWith('se abren ')) await readBoard(ear, board);
        else board.takeCell(said);
      }
    }
    assert.ok(won, `no game won in ${GAMES}`);
    const seconds = ((Date.now() - gameStarted.at) / 1000).toFixed(1);
    console.log(`won by ear (${display}): ${keyCount - gameStarted.keys} keys, ${seconds} s (games lost first included)`);
    console.log(`time to the first words: ${((Date.now() - started) / 1000).toFixed(1)} s in all`);
  } finally {
    writeFileSync(join(outDir, 'heard.txt'), ear.all().map((s) => `${s.at.toFixed(3)} ${s.text}`).join('\n') + '\n');
    writeFileSync(join(outDir, 'keys.txt'), keysPressed.join('\n') + '\n');
  }
}

await main();
