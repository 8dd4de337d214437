// Games of 40 mines won by finger on emulated phones and a tablet, in
// headless Chromium: a player who reads the board from the screen's copy in
// words (as blind_player.mjs reasons) and plays it with taps only, taking a
// safe cell in view where there is one, and moving the view with two
// fingers when the cell is out of it. Prints, per device, the screen area
// the zoomed board uses, and for the game won its taps and pans (and the
// games lost before it).
//
//   node finger_game.mjs SITE      (tools/web.sh fingers)
import { resolve } from 'node:path';

import { boardOf, nextMove } from './blind_player.mjs';
import { launchBrowser, startSite } from './browser.mjs';
import { keys, sleep, watchedPage } from './page_helpers.mjs';

const MINES = 40;
const GAMES = 20;  // at most, per device
const DEVICES = [
  ['390 x 844 upright', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ['844 x 390 turned', { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ['360 x 640 upright', { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ['320 x 568 upright', { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ['768 x 1024 tablet', { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
];

// The screen's name, which the game's element describes away from the board.
const label = (page) => page.evaluate(() => document.getElementById('spot').textContent);
const review = (page) => page.evaluate(() =>
  [...document.getElementById('review').querySelectorAll('p')].map((p) => p.textContent));

// The page's boxes: the stage the board is seen in, and the canvas.
function boxes(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return { stage: box('stage'), canvas: box('screen') };
  });
}

// Cell (column, row), from 1, on the page: its box.
function cellBox(canvas, column, row) {
  const unit = canvas.width / 640;
  return { left: canvas.left + (23 + 16 * column) * unit, top: canvas.top + (39 + 16 * row) * unit, size: 16 * unit };
}
const inView = (stage, cell) => cell.left >= stage.left && cell.left + cell.size <= stage.right &&
  cell.top >= stage.top && cell.top + cell.size <= stage.bottom;

// Two fingers side by side in the middle of the stage, moved by (dx, dy).
async function pan(page, stage, dx, dy) {
  const session = await page.createCDPSession();
  const x = (stage.left + stage.right) / 2, y = (stage.top + stage.bottom) / 2;
  const points = (t) => [{ x: x - 40 + dx * t, y: y + dy * t, id: 1 }, { x: x + 40 + dx * t, y: y + dy * t, id: 2 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0).slice(0, 1) });
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let step = 1; step <= 8; ++step) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(step / 8) });
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

async function waitFor(page, changed, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const now = await review(page);
    if (changed(now)) return now;
    if (Date.now() > deadline) throw new Error(`no ${what}`);
    await sleep(30);
  }
}

// One game from the menu: { won, taps, pans }.
async function playGame(page) {
  const menu = await boxes(page);
  // Option 4 of the menu, by finger.
  await page.touchscreen.tap(menu.canvas.left + menu.canvas.width * (30 / 80), menu.canvas.top + menu.canvas.height * (14.5 / 25));
  await page.waitForFunction(() => new DOMMatrix(getComputedStyle(document.getElementById('screen')).transform).a > 1,
    { timeout: 10000 });
  let seen = await waitFor(page, (lines) => boardOf(lines) !== null, 'board');
  const mines = new Set();
  let taps = 0, pans = 0;
  for (;;) {
    const { stage, canvas } = await boxes(page);
    const move = nextMove(boardOf(seen), MINES, mines, (row, column) => inView(stage, cellBox(canvas, column, row)));
    let cell = cellBox(canvas, move.column, move.row);
    if (!inView(stage, cell)) {
      // The cell to the middle of the view, as far as the picture goes.
      await pan(page, stage, (stage.left + stage.right) / 2 - (cell.left + cell.size / 2),
        (stage.top + stage.bottom) / 2 - (cell.top + cell.size / 2));
      ++pans;
      await sleep(600);  // the fingers rest
      cell = cellBox((await boxes(page)).canvas, move.column, move.row);
      if (!inView((await boxes(page)).stage, cell)) throw new Error(`cell ${move.column}, ${move.row} still out of view`);
    }
    const before = seen.join('\n');
    await page.touchscreen.tap(cell.left + cell.size / 2, cell.top + cell.size / 2);
    ++taps;
    seen = await waitFor(page, (lines) => lines.join('\n') !== before && boardOf(lines) !== null, 'change after a tap');
    // The game's arrow is on the cell the finger was put on.
    const arrow = seen.find((line) => /^fila \d+, columna \d+: /.test(line))?.match(/^fila (\d+), columna (\d+)/);
    if (!arrow || Number(arrow[1]) !== move.row || Number(arrow[2]) !== move.column) {
      throw new Error(`the tap on row ${move.row}, column ${move.column} went to ${arrow?.[0]}`);
    }
    // The outcome stands in the screen's copy (the element describes the cell).
    const shown = await page.evaluate(() => document.getElementById('review').textContent);
    if (/CONSEGUIDO|BOUMMM/.test(shown)) {
      const won = shown.includes('CONSEGUIDO');
      await keys(page, 'x');
      await page.waitForFunction(() => document.getElementById('spot').textContent.includes('menú'),
        { timeout: 10000 });
      return { won, taps, pans };
    }
  }
}

async function playOn(browser, url, name, viewport) {
  const page = await watchedPage(await browser.createBrowserContext());
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('spot').textContent.includes('menú'),
    { timeout: 15000 });
  await keys(page, '1', 'Dedo', 'Enter', String(MINES), 'Enter');
  await page.waitForFunction((mines) => [...document.getElementById('review').querySelectorAll('p')]
    .some((p) => p.textContent.includes(`Número de minas: ${mines}`)), { timeout: 10000 }, MINES);
  const lost = [];
  for (let game = 1; game <= GAMES; ++game) {
    const result = await playGame(page);
    if (!result.won) {
      lost.push(result.taps + result.pans);
      continue;
    }
    return { ...result, lost, problems: page.problems };
  }
  return { won: false, lost, problems: page.problems };
}

// The zoomed board's area in view on a device, as a fresh game opens.
async function boardArea(browser, url, viewport) {
  const page = await watchedPage(await browser.createBrowserContext());
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('spot').textContent.includes('menú'),
    { timeout: 15000 });
  await keys(page, '4');
  await page.waitForFunction(() => new DOMMatrix(getComputedStyle(document.getElementById('screen')).transform).a > 1,
    { timeout: 10000 });
  const { stage, canvas } = await boxes(page);
  const width = Math.min(canvas.right, stage.right) - Math.max(canvas.left, stage.left);
  const height = Math.min(canvas.bottom, stage.bottom) - Math.max(canvas.top, stage.top);
  await page.close();
  return { width, height };
}

const site = resolve(process.argv[2] ?? '');
if (!process.argv[2]) {
  console.error('usage: node finger_game.mjs SITE');
  process.exit(2);
}
const { server, url } = await startSite(site);
const browser = await launchBrowser();
try {
  for (const [name, viewport] of DEVICES) {
    const area = await boardArea(browser, url, viewport);
    const result = await playOn(browser, url, name, viewport);
    const share = (100 * area.width * area.height) / (viewport.width * viewport.height);
    const used = `${area.width.toFixed(0)} x ${area.height.toFixed(0)} of ${viewport.width} x ${viewport.height} CSS px ` +
      `(${share.toFixed(0)} % of the page's view)`;
    console.log(result.won
      ? `${name}: the zoomed board uses ${used}; a ${MINES}-mine game won with ${result.taps} taps and ` +
        `${result.pans} pans (${result.taps + result.pans} touch actions) after ${result.lost.length} lost ` +
        `(${result.lost.join(', ') || 'none'} actions)${result.problems.length ? `; page errors: ${result.problems}` : ''}`
      : `${name}: the zoomed board uses ${used}; no game won in ${GAMES}`);
  }
} finally {
  await browser.close();
  server.close();
}
