// The plain mode played blind: the real game with --lector through pipes,
// a player that reads only its lines and answers with lines. It sets a
// name and ten mines, plays until it wins (a lost game is played again),
// finds its name among the best times and leaves; every line written stays
// in OUTPUT_DIR/plain_game.txt. No escape code may appear. On the way every
// wrong line it types is answered, and the end of a game goes on at digits.
//
//   node plain_game.mjs MINAS OUTPUT_DIR
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { boardOf, nextMove } from '../web/blind_player.mjs';

const [minas, outDir] = process.argv.slice(2);
if (!minas || !outDir) {
  console.error('usage: node plain_game.mjs MINAS OUTPUT_DIR');
  process.exit(2);
}
const MINES = 10;
const BOARD_ROWS = 22;  // the board's last row ends the review of it
const GAMES = 40;
const GIVE_UP_MS = 10000;

const dir = mkdtempSync(join(tmpdir(), 'minas-plain-'));
const env = { ...process.env, TERM: 'dumb' };
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;
const game = spawn(resolve(minas), ['--lector'], { cwd: dir, env, stdio: ['pipe', 'pipe', 'inherit'] });
const ended = new Promise((done) => game.on('exit', (code) => done(code)));

let output = '';
let read = 0;  // the lines taken so far
const transcript = [];
let wake = null;
game.stdout.setEncoding('utf8');
game.stdout.on('data', (text) => {
  output += text;
  wake?.();
});

// The lines written after the last ones taken, up to and with the first
// that `wanted` accepts; they are taken.
async function until(wanted, what) {
  const deadline = Date.now() + GIVE_UP_MS;
  for (;;) {
    const lines = output.split('\n').slice(0, -1);
    for (let i = read; i < lines.length; ++i) {
      if (!wanted(lines[i])) continue;
      const taken = lines.slice(read, i + 1);
      read = i + 1;
      return taken;
    }
    const left = deadline - Date.now();
    if (left <= 0) throw new Error(`no line ${what} came; the last ones: ${lines.slice(-5).join(' | ')}`);
    await new Promise((done) => {
      const timer = setTimeout(done, left);
      wake = () => {
        clearTimeout(timer);
        done();
      };
    });
  }
}
const line = (text) => until((l) => l === text, `"${text}"`);

function say(text) {
  transcript.push(`> ${text}`);
  game.stdin.write(text + '\n');
}

try {
  await line('Número de minas: 0');
  say('1');
  await line('Escriba el texto: Nombre:');
  say('Ciega');
  await line('Escriba un número: Minas:');
  say(String(MINES));
  await line(`Número de minas: ${MINES}`);

  // A line that does nothing on the board says why; none moves the arrow.
  const answered = async (typed, start) => {
    say(typed);
    await until((l) => l.startsWith(start), `"${start}…" in answer to "${typed}"`);
  };
  let won = false;
  let lastGame = null;
  for (let played = 0; played < GAMES && !won; ++played) {
    const game = { started: Date.now(), lines: output.split('\n').length, typed: transcript.length };
    say('4');
    await until((l) => /^fila 1, columna 1: cubierta$/.test(l), 'of the arrow at the start');
    if (played === 0) {
      // The clock goes on unheard: nothing is written while nothing is typed.
      const before = output.length;
      await new Promise((done) => setTimeout(done, 2100));
      assert.equal(output.slice(before), '', 'written on its own');
      await answered('hola', 'no entiendo "hola"');
      await answered('40 3', 'no hay casilla 40, 3');
      await answered('0 0', 'no hay casilla 0, 0');
      await answered('7', 'falta la columna');
      await answered('a', 'borde, fila 1, columna 1');
      await answered('m x', 'marcada, no se abre');
      await answered('m', 'fila 1, columna 1: cubierta');
      await answered('f', 'fila 1: 35 cubiertas');
      await answered('c', 'columna 1: 22 cubiertas');
      await answered('v', 'alrededor: arriba: borde; a la izquierda: borde; a la derecha: cubierta; abajo: 2 cubiertas');
    }
    const mines = new Set();
    let opened = null;
    for (;;) {
      say('?');
      const review = await until((l) => l.startsWith(`fila ${BOARD_ROWS}: `), 'of the last row');
      const rows = boardOf(review);
      assert.ok(rows, 'the review holds every row');
      const move = nextMove(rows, MINES, mines);
      say(`${move.row} ${move.column} x`);
      const told = await until(
        (l) => l === 'CONSEGUIDO!!!' || l === '¡¡¡BOUMMM!!!' || l.startsWith(`fila ${move.row}, columna ${move.column}: `),
        'of the cell uncovered');
      const outcome = told[told.length - 1];
      if (!outcome.startsWith('fila ')) {
        const rest = await until((l) => l.startsWith('Pulse una tecla'), 'of what the next key does');
        assert.match(rest.join('\n'), /^fila \d+, columna \d+: .+\nQuedan: \d+\nTiempo: \d\d:\d\d:\d\d\nPulse una tecla para volver al menú\.$/);
        won = outcome === 'CONSEGUIDO!!!';
        lastGame = { ...game, seconds: (Date.now() - game.started) / 1000 };
        lastGame.lines = output.split('\n').length - game.lines;
        lastGame.typed = transcript.length - game.typed;
        // Digits, which the board would take as a cell, go on as a key does.
        say('5 3');
        await line(`Número de minas: ${MINES}`);
        break;
      }
      assert.doesNotMatch(outcome, /mina$/, 'a mine is told with the outcome first');
      if (!opened) {
        opened = move;
        await answered(`${move.row} ${move.column} x`, 'ya está abierta');
      }
    }
  }
  assert.ok(won, `no game won in ${GAMES}`);
  say('2');
  await until((l) => l.includes('Ciega'), 'with the name among the best times');
  say('');
  await line(`Número de minas: ${MINES}`);
  say('0');
  await until((l) => l.startsWith('NO CARRIER'), 'of the farewell');
  say('');
  assert.equal(await ended, 0);
  assert.doesNotMatch(output, /\x1b/, 'no escape code');
  console.log(`plain_game: won; the game won took ${lastGame.typed} lines typed, ${lastGame.lines} lines written, ` +
              `${lastGame.seconds.toFixed(2)} s`);
} finally {
  mkdirSync(outDir, { recursive: true });
  // What the player read, with what it typed after "> ".
  writeFileSync(join(outDir, 'plain_game.txt'), output + '\n--- typed:\n' + transcript.join('\n') + '\n');
  game.kill();
  rmSync(dir, { recursive: true, force: true });
}
