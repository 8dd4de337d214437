// A player who only hears: it presses real X keys (xdotool, to the window
// that has the focus) and knows the game only from what speech-dispatcher
// was given to say, one utterance a line of the voice's log ("SECONDS
// TEXT", speech_session.sh). It sets a name and ten mines, checks that
// quick moves leave no stale speech behind and that F, C, V, T and L read
// the board in words, and wins a game (a lost one is played again), reading
// with F the rows that an uncover opened. In the page it then leaves and
// starts over. Every utterance stays in OUTPUT_DIR/heard.txt, the keys with
// their times in OUTPUT_DIR/keys.txt.
//
//   node by_ear.mjs page|window SPOKEN_LOG OUTPUT_DIR [LIVE_LOG]
//
// page: the game in a browser, read by Orca, which also echoes the keys;
// window: the game's own window, speaking with --voz. LIVE_LOG, for the
// page: what it handed its live regions ("SECONDS HELD TEXT", live_news.py),
// which shows quick moves queued even where the reader drops some.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { nextMove } from '../web/blind_player.mjs';
import { cellsOf, symbolOf } from './spoken_board.mjs';

const [display, log, outDir, liveLog] = process.argv.slice(2);
if (!['page', 'window'].includes(display) || !log || !outDir) {
  console.error('usage: node by_ear.mjs page|window SPOKEN_LOG OUTPUT_DIR [LIVE_LOG]');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const MINES = 10;
const ROWS = 22, COLUMNS = 35;
const GAMES = 20;
const GIVE_UP_MS = 20000;
const FAREWELL_MS = 90000;
const POLL_MS = 20;
const QUICK_MOVES = 10;
const QUICK_MS = 80;
// Time enough for speech that would still come after quick keys.
const QUIET_MS = 2000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const keysPressed = [];
let keyCount = 0;

// Real key presses, to whatever window has the focus.
function press(...names) {
  return pressApart(30, ...names);
}

// Keys `ms` apart: 80 ms is a quick player's, or a key held down.
function pressApart(ms, ...names) {
  execFileSync('xdotool', ['key', '--delay', String(ms), ...names]);
  keyCount += names.length;
  keysPressed.push(`${(Date.now() / 1000).toFixed(3)} ${names.join(' ')}`);
  return Date.now() / 1000;
}

// A log of "SECONDS TEXT" lines.
function lines(file) {
  return readFileSync(file, 'utf8').split('\n').filter((line) => line !== '').map((line) => {
    const space = line.indexOf(' ');
    return { at: Number(line.slice(0, space)), text: line.slice(space + 1).trim() };
  });
}

class Ear {
  constructor(file) {
    this.file = file;
    this.taken = 0;  // utterances heard so far
  }

  all() {
    return lines(this.file);
  }

  // The utterances after those heard, up to and with the first that
  // `wanted` accepts; they are heard.
  async hear(wanted, what, giveUpMs = GIVE_UP_MS) {
    const deadline = Date.now() + giveUpMs;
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

// A row read aloud ("fila 5: 3 cubiertas, 1, vacía 4 veces, marcada, 2")
// as one symbol a cell.
function rowOf(said) {
  const [, runs] = /^fila \d+: (.+?)\.?$/.exec(said);
  const row = cellsOf(runs.split(', '));
  assert.equal(row.length, COLUMNS, `a row of ${COLUMNS} cells: ${said}`);
  return row;
}

// The board as the player knows it, row by row.
class Board {
  constructor() {
    this.rows = Array(ROWS).fill('#'.repeat(COLUMNS));
  }

  takeCell(said) {
    const [, row, column, words] = CELL.exec(said);
    const cells = [...this.rows[row - 1]];
    cells[column - 1] = symbolOf(words);
    this.rows[row - 1] = cells.join('');
  }
}

const wordsIn = (text) => text.split(/\s+/).filter((word) => word !== '').length;
const mean = (counts) => (counts.reduce((a, b) => a + b, 0) / Math.max(counts.length, 1)).toFixed(1);

// The player's arrow, moved by real keys and followed by ear; the words
// each move's cell took.
class Arrow {
  constructor(ear) {
    this.ear = ear;
    this.row = 1;
    this.column = 1;
    this.words = [];
  }

  async goTo(row, column) {
    const arrows = [];
    for (; this.row < row; ++this.row) arrows.push('Down');
    for (; this.row > row; --this.row) arrows.push('Up');
    for (; this.column < column; ++this.column) arrows.push('Right');
    for (; this.column > column; --this.column) arrows.push('Left');
    if (arrows.length === 0) return;
    press(...arrows);
    const said = await this.ear.hear((t) => t.startsWith(`fila ${row}, columna ${column}: `),
                                     `of the arrow on ${row}, ${column}`);
    this.words.push(wordsIn(said));
  }
}

// F reads the arrow's row: true when it changed.
async function readRow(ear, board, row) {
  press('f');
  const said = await ear.hear((t) => t.startsWith(`fila ${row}: `), `of row ${row} read`);
  const now = rowOf(said);
  const changed = now !== board.rows[row - 1];
  board.rows[row - 1] = now;
  return changed;
}

// After cells opened by themselves: the rows they changed, read with F.
// Those are the rows around the arrow's up to the first unchanged one on
// each side, as an open area is all of a piece.
async function readOpened(ear, arrow, board) {
  const from = arrow.row, column = arrow.column;
  await readRow(ear, board, from);
  for (let row = from - 1; row >= 1; --row) {
    await arrow.goTo(row, column);
    if (!(await readRow(ear, board, row))) break;
  }
  for (let row = from + 1; row <= ROWS; ++row) {
    await arrow.goTo(row, column);
    if (!(await readRow(ear, board, row))) break;
  }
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
    // A name with L in it: while a line is typed, L is a letter, not the
    // key that reads the screen.
    press('L', 'a', 'l', 'o', 'Return');
    const named = await ear.hear((t) => t.includes('Escriba un número: Minas:'), 'of the mine count asked for');
    assert.match(named, /Nombre: Lalo\./, 'the name typed, L and l in it');
    press('1', '0', 'Return');
    await ear.hear((t) => t.includes(`Número de minas: ${MINES}.`), 'of the menu with ten mines');

    // Quick moves: afterwards at most the last cell and one older one.
    press('4');
    await ear.hear((t) => t.startsWith('Pantalla de minas: tablero de juego.'), 'of the board');
    const firstKey = Date.now() / 1000;
    // xdotool waits its delay after the last key too.
    const lastKey = pressApart(QUICK_MS, ...Array(QUICK_MOVES).fill('Right')) - QUICK_MS / 1000;
    const cells = (await ear.quiet(QUIET_MS)).filter((s) => CELL.test(s.text));
    const lastCell = `fila 1, columna ${1 + QUICK_MOVES}: cubierta.`;
    assert.equal(cells[cells.length - 1]?.text, lastCell, 'the last utterance is the last cell');
    const stale = cells.filter((s) => s.at >= lastKey && s.text !== lastCell);
    assert.ok(stale.length <= 1, `older cells said after the last key: ${stale.map((s) => s.text).join(' | ')}`);
    let handed = [];
    if (liveLog) {
      // A reader may drop queued news on its own (Orca does at each key):
      // what the page handed its live region shows whether quick moves
      // queue, and whether the region keeps old news beside the newest.
      handed = lines(liveLog).filter((s) => s.at >= firstKey).map((s) => {
        const [, held, text] = /^(\d+) (.*)$/.exec(s.text);
        return { held: Number(held), text };
      }).filter((s) => CELL.test(s.text));
      assert.equal(handed[handed.length - 1]?.text, lastCell, 'the live region was handed the last cell last');
      assert.ok(handed.length < QUICK_MOVES, `the live region was handed each of ${QUICK_MOVES} quick moves`);
      const kept = handed.find((s) => s.held > 1);
      assert.ok(!kept, `the live region held ${kept?.held} messages with "${kept?.text}"`);
    }
    console.log(`after ${QUICK_MOVES} moves ${QUICK_MS} ms apart: ${cells.length} cells said, ` +
                `${stale.length} older one(s) after the last key` +
                (liveLog ? `, ${handed.length} handed to the live region` : ''));
    // The board read in words, never its symbols.
    for (const [key, wanted] of [
      ['f', 'fila 1: 35 cubiertas.'],
      ['c', 'columna 11: 22 cubiertas.'],
      ['v', 'alrededor: arriba: borde; a la izquierda: cubierta; a la derecha: cubierta; abajo: 3 cubiertas.'],
      ['t', /^Quedan: 10\. Tiempo: 00:00:\d\d\.$/],
    ]) {
      press(key);
      const said = await ear.hear((t) => typeof wanted === 'string' ? t === wanted : wanted.test(t), `of ${key} read`);
      assert.doesNotMatch(said, /[#*]/);
    }
    // L reads the screen aloud, the board's rows in F's words.
    press('l');
    const screenRead = await ear.hear((t) => t.startsWith('Pantalla de minas: tablero de juego.') &&
                                             t.includes(`fila ${ROWS}: `), 'of the screen read aloud');
    assert.ok(screenRead.includes(`Quedan: 10. ${lastCell} fila 1: 35 cubiertas. fila 2: 35 cubiertas.`), screenRead);
    assert.doesNotMatch(screenRead, /[#*]/);
    if (display === 'page') {
      // What the focus exposes (what a braille display shows of it): the
      // cell under the arrow, inside the game's element named by its keys.
      const [focus, within = ''] = execFileSync('/usr/bin/python3', [join(here, 'focused_object.py'), 'firefox'],
                                                { encoding: 'utf8' }).trim().split('\n');
      const cellWords = lastCell.slice(0, -1);
      assert.equal(focus.split('|')[3], cellWords, `the focus holds the cell: ${focus}`);
      const [role, name, description] = within.split('|');
      assert.equal(role, 'embedded', `the focus lies in the game's application: ${within}`);
      for (const key of ['Intro', 'Espacio', 'F lee la fila', 'C la columna', 'V las vecinas', 'T el contador']) {
        assert.ok(name.includes(key), `its name names ${key}: ${name}`);
      }
      assert.equal(description, cellWords);
    }
    press('Escape');
    await ear.hear((t) => t.startsWith('¡¡¡BOUMMM!!!'), 'of the game given up');
    press('x');
    await ear.hear((t) => t.startsWith('Pantalla de minas: menú principal.'), 'of the menu after the game');

    const gameStarted = { at: Date.now(), keys: keyCount };
    const moves = [];  // each uncover and what was said of it
    let won = false;
    let game = null;  // the game being played: its start, and what was said of it
    for (let played = 0; played < GAMES && !won; ++played) {
      game = { at: Date.now(), keys: keyCount, heard: ear.all().length, arrows: null, uncovers: [] };
      press('4');
      await ear.hear((t) => t.startsWith('Pantalla de minas: tablero de juego.'), 'of the board');
      const board = new Board();
      const mines = new Set();
      const arrow = new Arrow(ear);
      game.arrows = arrow.words;
      for (;;) {
        const move = nextMove(board.rows, MINES, mines);
        await arrow.goTo(move.row, move.column);
        const cell = `fila ${move.row}, columna ${move.column}: `;
        press('Return');
        const said = await ear.hear((t) => t.includes(cell) || /CONSEGUIDO|BOUMMM/.test(t), `of what ${cell}held`);
        moves.push(said);
        game.uncovers.push(wordsIn(said));
        if (/^(CONSEGUIDO!!!|¡¡¡BOUMMM!!!)/.test(said)) {
          won = said.startsWith('CONSEGUIDO');
          game.seconds = (Date.now() - game.at) / 1000;
          game.keys = keyCount - game.keys;
          game.words = ear.all().slice(game.heard, ear.taken).reduce((n, s) => n + wordsIn(s.text), 0);
          press('x');
          await ear.hear((t) => t.startsWith('Pantalla de minas: menú principal.'), 'of the menu after the game');
          break;
        }
        board.takeCell(said);
        if (said.startsWith('se abren ')) await readOpened(ear, arrow, board);
      }
    }
    assert.ok(won, `no game won in ${GAMES}`);
    const seconds = ((Date.now() - gameStarted.at) / 1000).toFixed(1);
    const keys = keyCount - gameStarted.keys;
    if (display === 'page') {
      // The farewell, said at once; the page asks the browser to keep the
      // best times only now, and a key then starts over, as it says.
      press('0');
      await ear.hear((t) => t.startsWith('Pantalla de minas: despedida.'), 'of the farewell');
      // Orca says the browser's question after the farewell, which is long.
      const prompt = await ear.hear((t) => /persistent storage/.test(t), 'of the storage asked for at the farewell',
                                    FAREWELL_MS);
      assert.match(prompt, /store data in persistent storage/);
      // The question leaves the keys with the game.
      press('x');
      await ear.hear((t) => t.startsWith('minas empieza de nuevo') && t.includes('Pantalla de minas: menú principal.'),
                     'of the start over');
    }
    console.log(`won by ear (${display}): ${keys} keys, ${seconds} s, ` +
                `${moves.length} uncovers (lost games first included); ${((Date.now() - started) / 1000).toFixed(1)} s in all`);
    console.log(`the game won alone: ${game.keys} keys, ${game.seconds.toFixed(1)} s, ${game.words} words heard, ` +
                `${(game.words / game.keys).toFixed(1)} a key; a move's cell ${mean(game.arrows)} words, ` +
                `an uncover ${mean(game.uncovers)}`);
    console.log(`what an uncover said, e.g.: ${moves.slice(0, 3).join(' | ')}`);
  } finally {
    writeFileSync(join(outDir, 'heard.txt'), ear.all().map((s) => `${s.at.toFixed(3)} ${s.text}`).join('\n') + '\n');
    writeFileSync(join(outDir, 'keys.txt'), keysPressed.join('\n') + '\n');
  }
}

await main();
