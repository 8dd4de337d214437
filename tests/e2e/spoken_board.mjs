// The board's cells as a player hears them read: the words of a cell
// ("cubierta", "3 minas alrededor") and the runs of a row or column read
// with F or C ("3 cubiertas", "1", "vacía 4 veces"), as the board's
// symbols, one a cell.
import assert from 'node:assert/strict';

const SYMBOLS = { cubierta: '#', 'vacía': '.', marcada: 'M', mina: '*', 'marcada sin mina': 'X' };

export function symbolOf(words) {
  if (words in SYMBOLS) return SYMBOLS[words];
  const digit = /^(\d) minas? alrededor$/.exec(words);
  assert.ok(digit, `a cell said as "${words}"`);
  return digit[1];
}

export function cellsOf(runs) {
  let cells = '';
  for (const run of runs) {
    const covered = /^(\d+) cubiertas$/.exec(run);
    const repeated = /^(.+) (\d+) veces$/.exec(run);
    if (covered) cells += '#'.repeat(Number(covered[1]));
    else if (/^[1-8]$/.test(run)) cells += run;
    else if (repeated) cells += symbolOf(repeated[1]).repeat(Number(repeated[2]));
    else cells += symbolOf(run);
  }
  return cells;
}
