// A player who only hears the console reader: the game runs with --lector
// inside fenrir, in a tmux pane; the player types lines into the pane and
// knows the game only from what fenrir gave speech-dispatcher to say, one
// utterance a line of the voice's log ("SECONDS TEXT", speech_session.sh),
// where fenrir says each line break as " , ". It types a line only once
// the last utterance has been said to its end, as a listener does (a key
// typed earlier makes fenrir drop what it had still to say). It sets a name
// and ten mines, checks that the clock is never said on its own and that
// F, C and V read the board in words, and wins a game (a lost one is
// played again), reading with F the rows an uncover opened. What was heard
// stays in OUTPUT_DIR/heard.txt, the lines typed in OUTPUT_DIR/typed.txt.
//
//   node lector_by_ear.mjs SPOKEN_LOG TMUX_SOCKET OUTPUT_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { nextMove } from '../web/blind_player.mjs';
import { cellsOf, symbolOf } from './spoken_board.mjs';

const [log, socket, outDir] = process.argv.slice(2);
if (!log || !socket || !outDir) {
  console.error('usage: node lector_by_ear.mjs SPOKEN_LOG TMUX_SOCKET OUTPUT_DIR');
  process.exit(2);
}
const MINES = 10;
const ROWS = 22, COLUMNS = 35;
const GAMES = 20;
const GIVE_UP_MS = 30000;
const POLL_MS = 20;
// The voice's pace (speech_session.sh): an utterance lasts this a character.
const MS_PER_CHARACTER = Number(process.env.SPEECH_MS_PER_CHARACTER ?? 25);
// Longer than the game's clock takes to tick.
const SILENT_MS = 2500;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const typed = [];

function type(line) {
  execFileSync('tmux', ['-L', socket, 'send-keys', '-t', 'game', '-l', line]);
  execFileSync('tmux', ['-L', socket, 'send-keys', '-t', 'game', 'Enter']);
  typed.push(`${(Date.now() / 1000).toFixed(3)} ${line}`);
}

// An utterance as one line: fenrir's line breaks (" , ") as spaces.
const joined = (text) => text.replace(/\s+,(?=\s|$)/g, ' ').replace(/\s+/g, ' ').trim();

class Ear {
  constructor(file) {
    this.file = file;
    this.taken = 0;  // utterances heard so far
  }

  // What fenrir said after its own start.
  all() {
    const said = readFileSync(this.file, 'utf8').split('\n').filter((l) => l !== '').map((l) => {
      const space = l.indexOf(' ');
      return { at: Number(l.slice(0, space)), text: l.slice(space + 1) };
    });
    const start = said.findIndex((s) => s.text.trim() === 'Start Fenrir');
    return start < 0 ? [] : said.slice(start + 1);
  }

  // The first utterance after those heard whose joined text `wanted`
  // matches; it and those before it are heard.
  async hear(wanted, what) {
    const deadline = Date.now() + GIVE_UP_MS;
    for (;;) {
      const said = this.all();
      for (let i = this.taken; i < said.length; ++i) {
        if (!wanted.test(joined(said[i].text))) continue;
        this.taken = i + 1;
        return joined(said[i].text);
      }
      if (Date.now() > deadline) {
        assert.fail(`fenrir said nothing ${what}; the last: ${said.slice(-3).map((s) => joined(s.text)).join(' | ')}`);
      }
      await sleep(POLL_MS);
    }
  }

  // Until the last utterance has been said to its end and nothing followed.
  async toTheEnd() {
    for (;;) {
      const said = this.all();
      const last = said[said.length - 1];
      const end = last ? last.at * 1000 + last.text.length * MS_PER_CHARACTER : 0;
      if (Date.now() > end + 200) {
        this.taken = said.length;
        return;
      }
      await sleep(POLL_MS);
    }
  }
}

// Types `line`, hears what answers it and listens to its end.
async function answer(ear, line, wanted, what) {
  type(line);
  const said = await ear.hear(wanted, what);
  await ear.toTheEnd();
  return said;
}

// Row `row` as read by F ("fila 5: 3 cubiertas, 1, vacía 4 veces"), its
// runs broken over lines or not, as one symbol a cell.
function rowOf(said, row) {
  const [, runs] = new RegExp(`fila ${row}: (.+)$`).exec(said);
  const cells = cellsOf(runs.split(/\s*,\s*/).filter((r) => r !== ''));
  assert.equal(cells.length, COLUMNS, `a row of ${COLUMNS} cells: ${said}`);
  return cells;
}

const CELL = /fila (\d+), columna (\d+): (cubierta|vacía|marcada sin mina|marcada|mina|\d minas? alrededor)/;
const OUTCOME = /CONSEGUIDO!!!|¡¡¡BOUMMM!!!/;
// The board's symbols, or fenrir's names for them: never said.
const SYMBOL_SAID = /[#*▒]|\bhash\b|\bstar\b/;
const words = (text) => text.split(/\s+/).filter((w) => /\p{L}|\d/u.test(w)).length;

async function main() {
  const ear = new Ear(log);
  try {
    const start = await ear.hear(/Número de minas: 0/, 'of the menu at the start');
    assert.match(start, /^Modo lector: /, 'the first thing said is how the mode is used');
    await ear.toTheEnd();
    await answer(ear, '1', /Escriba el texto: Nombre:/, 'of the name asked for');
    await answer(ear, 'Ciega', /Escriba un número: Minas:/, 'of the mine count asked for');
    await answer(ear, String(MINES), new RegExp(`Número de minas: ${MINES}`), 'of the menu with ten mines');

    await answer(ear, '4', /fila 1, columna 1: cubierta/, 'of the arrow at the start');
    // The clock goes on unsaid.
    const before = ear.all().length;
    await sleep(SILENT_MS);
    assert.deepEqual(ear.all().slice(before).map((s) => s.text), [], 'said with no line typed');
    // The board read in words, never its symbols.
    for (const [line, wanted] of [
      ['f', 'fila 1: 35 cubiertas'],
      ['c', 'columna 1: 22 cubiertas'],
      ['v', 'alrededor: arriba: borde; a la izquierda: borde; a la derecha: cubierta; abajo: 2 cubiertas'],
    ]) {
      const said = await answer(ear, line, new RegExp(wanted.slice(0, wanted.indexOf(':') + 1)), `of ${line} read`);
      assert.ok(said.includes(wanted), `${line} read as "${said}", not "${wanted}"`);
      assert.doesNotMatch(said, SYMBOL_SAID);
    }
    await answer(ear, 'fin', OUTCOME, 'of the game given up');
    await answer(ear, '', new RegExp(`Número de minas: ${MINES}`), 'of the menu after the game');

    let won = null;
    const perMove = [];
    for (let played = 0; played < GAMES && !won; ++played) {
      const game = { started: Date.now(), lines: typed.length };
      await answer(ear, '4', /fila 1, columna 1: cubierta/, 'of the board');
      const board = Array(ROWS).fill('#'.repeat(COLUMNS));
      const mines = new Set();
      const readRow = async (row, column) => {
        const said = await answer(ear, `${row} ${column} f`, new RegExp(`fila ${row}: `), `of row ${row} read`);
        assert.doesNotMatch(said, SYMBOL_SAID);
        const now = rowOf(said, row);
        const changed = now !== board[row - 1];
        board[row - 1] = now;
        return changed;
      };
      for (;;) {
        const move = nextMove(board, MINES, mines);
        const cell = `fila ${move.row}, columna ${move.column}: `;
        const said = await answer(ear, `${move.row} ${move.column} x`,
                                  new RegExp(`${cell}|${OUTCOME.source}`), `of what ${cell}held`);
        perMove.push(words(said));
        if (OUTCOME.test(said)) {
          assert.match(said, /Pulse una tecla/, 'the end says what the next key does');
          if (/CONSEGUIDO/.test(said)) {
            won = { seconds: (Date.now() - game.started) / 1000, lines: typed.length - game.lines };
          }
          await answer(ear, '', new RegExp(`Número de minas: ${MINES}`), 'of the menu after the game');
          break;
        }
        const [, row, column, what] = CELL.exec(said.slice(said.indexOf(cell)));
        const cells = [...board[row - 1]];
        cells[column - 1] = symbolOf(what);
        board[row - 1] = cells.join('');
        if (/se abren \d+ casillas/.test(said)) {
          // An open area is all of a piece: the rows it changed are those
          // around the uncover's up to the first unchanged one each side.
          await readRow(move.row, move.column);
          for (let r = move.row - 1; r >= 1 && (await readRow(r, move.column));) --r;
          for (let r = move.row + 1; r <= ROWS && (await readRow(r, move.column));) ++r;
        }
      }
    }
    assert.ok(won, `no game won in ${GAMES}`);
    const clock = ear.all().filter((s) => /^(Tiempo: )?\d\d:\d\d:\d\d$/.test(joined(s.text)));
    assert.deepEqual(clock.map((s) => s.text), [], 'a tick of the clock said on its own');
    const mean = perMove.reduce((a, b) => a + b, 0) / perMove.length;
    console.log(`won by ear through fenrir (--lector): ${won.lines} lines typed, ${won.seconds.toFixed(1)} s; ` +
                `${mean.toFixed(1)} words said per uncover on average (${Math.min(...perMove)} to ` +
                `${Math.max(...perMove)}, ${perMove.length} uncovers, lost games included)`);
  } finally {
    writeFileSync(join(outDir, 'heard.txt'), ear.all().map((s) => `${s.at.toFixed(3)} ${s.text}`).join('\n') + '\n');
    writeFileSync(join(outDir, 'typed.txt'), typed.join('\n') + '\n');
  }
}

await main();
