// A player who sees nothing of the picture: it knows the board only from
// the rows of the screen's words ("fila 3: ##1..2#", one character a cell)
// and reasons as a minesweeper player does. Where the numbers settle
// nothing, it takes the covered cell least likely to hide a mine.

// The rows of the board in `lines` (the screen's words), or null.
export function boardOf(lines) {
  const rows = [];
  for (const line of lines) {
    const match = /^fila (\d+): ([#.M*X1-8]+)$/.exec(line);
    if (match) rows[Number(match[1]) - 1] = match[2];
  }
  return rows.length > 0 && !rows.includes(undefined) ? rows : null;
}

function neighbours(rows, r, c) {
  const around = [];
  for (let dr = -1; dr <= 1; ++dr) {
    for (let dc = -1; dc <= 1; ++dc) {
      const rr = r + dr, cc = c + dc;
      if ((dr || dc) && rr >= 0 && rr < rows.length && cc >= 0 && cc < rows[0].length) around.push([rr, cc]);
    }
  }
  return around;
}

const key = (r, c) => `${r},${c}`;

// What each number still asks of its covered neighbours: { need, open }.
function constraints(rows, mines) {
  const found = [];
  rows.forEach((row, r) => [...row].forEach((cell, c) => {
    if (!/[1-8]/.test(cell)) return;
    let need = Number(cell);
    const open = [];
    for (const [rr, cc] of neighbours(rows, r, c)) {
      if (rows[rr][cc] !== '#' && rows[rr][cc] !== 'M') continue;
      if (mines.has(key(rr, cc))) --need;
      else open.push(key(rr, cc));
    }
    if (open.length > 0) found.push({ need, open });
  }));
  return found;
}

// The next cell to uncover, { row, column } counted from 1; `mines` (a Set
// kept from move to move) gathers the cells known to hide one. Of the cells
// known to be safe, one that `preferred(row, column)` likes goes first (a
// finger's player takes one in view).
export function nextMove(rows, mineCount, mines, preferred = () => true) {
  for (let changed = true; changed;) {
    changed = false;
    const safe = [];
    const rules = constraints(rows, mines);
    for (const rule of rules) {
      if (rule.need === 0) safe.push(...rule.open);
      if (rule.need === rule.open.length) {
        rule.open.forEach((cell) => mines.add(cell));
        changed = true;
      }
    }
    // One number's cells inside another's: the difference is settled.
    for (const a of rules) {
      for (const b of rules) {
        if (a === b || !a.open.every((cell) => b.open.includes(cell))) continue;
        const rest = b.open.filter((cell) => !a.open.includes(cell));
        if (rest.length === 0) continue;
        if (b.need === a.need) safe.push(...rest);
        if (b.need - a.need === rest.length) {
          rest.forEach((cell) => mines.add(cell));
          changed = true;
        }
      }
    }
    if (safe.length > 0) {
      const moves = safe.map(place);
      return moves.find((move) => preferred(move.row, move.column)) ?? moves[0];
    }
  }
  return place(safestGuess(rows, mineCount, mines));
}

function safestGuess(rows, mineCount, mines) {
  const covered = [];
  rows.forEach((row, r) => [...row].forEach((cell, c) => {
    if (cell === '#' && !mines.has(key(r, c))) covered.push(key(r, c));
  }));
  const elsewhere = (mineCount - mines.size) / covered.length;
  const risk = new Map(covered.map((cell) => [cell, elsewhere]));
  for (const rule of constraints(rows, mines)) {
    for (const cell of rule.open) risk.set(cell, Math.max(risk.get(cell) ?? 0, rule.need / rule.open.length));
  }
  // Untouched ground: the middle of the board opens the most.
  const middle = [rows.length / 2, rows[0].length / 2];
  const distance = (cell) => {
    const [r, c] = cell.split(',').map(Number);
    return Math.abs(r - middle[0]) + Math.abs(c - middle[1]);
  };
  covered.sort((a, b) => risk.get(a) - risk.get(b) || distance(a) - distance(b));
  return covered[0];
}

function place(cell) {
  const [r, c] = cell.split(',').map(Number);
  return { row: r + 1, column: c + 1 };
}
