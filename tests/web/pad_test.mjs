// The page played with a game pad alone, through a scripted
// navigator.getGamepads() (scripted_pad.mjs): the menu's highlight and
// choices, a name typed by pad, a won game with a held direction, the best
// times, the farewell. And the page reads pads only while one is connected.
//
// The environment is web_page_test.mjs's.
import assert from 'node:assert/strict';
import { mkdirSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, startSite } from './browser.mjs';
import { readResults, recordedName, Shots, sleep, storedOnce, watchedPage } from './page_helpers.mjs';
import { connectPad, holdPad, installScriptedPad, moveStick, pressPad } from './scripted_pad.mjs';

const env = (name) => resolve(process.env[name] ?? assert.fail(`${name} is not set (see web_page_test.mjs)`));
const site = env('MINAS_SITE');
const resultsTool = env('MINAS_E2E_RESULTS');
const out = join(env('MINAS_WEB_OUT'), 'pad');

let browser;
let server;
let url;

before(async () => {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  browser = await launchBrowser();
  ({ server, url } = await startSite(site));
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function padPage() {
  const page = await watchedPage(await browser.createBrowserContext());
  await installScriptedPad(page);
  await page.goto(url);
  return page;
}

// The text copy of the screen (screen_words.js), once it holds `text`.
async function screenHolds(page, text) {
  try {
    await page.waitForFunction((t) => document.getElementById('review').textContent.includes(t), { timeout: 10000 },
      text);
  } catch {
    const shown = await page.evaluate(() => [...document.getElementById('review').children].map((p) => p.textContent));
    assert.fail(`the screen never held "${text}"; it holds:\n${shown.join('\n')}`);
  }
}

// The colours on the canvas, as #RRGGBB.
async function canvasColours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) {
      colours.add('#' + [data[i], data[i + 1], data[i + 2]].map((c) => c.toString(16).padStart(2, '0')).join(''));
    }
    return [...colours];
  });
}

const HIGHLIGHT = '#ffff55';  // yellow: nowhere else on the menu

describe('the page with a pad', () => {
  test('plays a whole game with the pad alone: the menu, a name, a won game, the best times', async () => {
    const page = await padPage();
    const shots = new Shots(page, out);
    await screenHolds(page, '4.- Jugar');
    assert.ok(!(await canvasColours(page)).includes(HIGHLIGHT), 'no highlight before a pad is used');
    // The pad shows at its first press, which shows the highlight on
    // "4.- Jugar" and moves nothing.
    await connectPad(page, 'down');
    await shots.take('menu');
    assert.ok((await canvasColours(page)).includes(HIGHLIGHT), 'the highlight is drawn');
    await pressPad(page, 'up', 'up', 'up', 'a');
    await screenHolds(page, 'Escriba su nombre');
    // "CAB", a wrong B taken back on the way.
    await pressPad(page, 'up', 'up', 'up', 'a', 'up', 'up', 'b', 'a', 'up', 'a', 'up', 'up');
    await screenHolds(page, 'CAB');
    await shots.take('settings');
    await pressPad(page, 'start', 'up', 'start');
    await screenHolds(page, 'Nombre actual: CAB');
    await screenHolds(page, 'Número de minas: 0');
    await pressPad(page, 'a');
    await screenHolds(page, 'Quedan');
    // Held, the direction repeats: the arrow goes more than one cell.
    await holdPad(page, 'right', 1000);
    await moveStick(page, 0, 1);
    await moveStick(page, 0, 0);
    await pressPad(page, 'x', 'b');
    await shots.take('game');
    const place = await page.evaluate(() => document.getElementById('review').textContent.match(/fila (\d+), columna (\d+)/));
    assert.ok(place, 'the copy of the screen says where the arrow is');
    assert.equal(Number(place[1]), 2, 'one row down by the stick');
    assert.ok(Number(place[2]) >= 3 && Number(place[2]) <= 11, `a held direction repeated, 12 a second at most (column ${place[2]})`);
    await pressPad(page, 'a');
    await screenHolds(page, 'CONSEGUIDO');
    await shots.take('won');
    // Any button leaves the revealed board.
    await pressPad(page, 'y');
    await screenHolds(page, '4.- Jugar');
    await pressPad(page, 'up', 'up', 'start');
    await screenHolds(page, 'mejores');
    await shots.take('best_times');
    await pressPad(page, 'b', 'down', 'a');
    await screenHolds(page, 'despedida');
    // A button after the farewell: the game again, from its menu. The
    // farewell is told as it appears and drops the buttons pressed during
    // its animation, so a press is repeated until one comes after it.
    const review = () => document.getElementById('review').textContent.includes('menú principal');
    for (let tries = 0; tries < 20 && !(await page.evaluate(review)); ++tries) {
      await pressPad(page, 'a');
      await page.waitForFunction(review, { timeout: 1000 }).catch(() => {});
    }
    await screenHolds(page, 'menú principal');
    const files = await storedOnce(page, (stored) => stored['MINAS.DAT']?.contents.length === 44);
    const records = readResults(files['MINAS.DAT'], resultsTool);
    const cab = recordedName([0x43, 0x41, 0x42]);
    assert.ok(records.some((r) => r.startsWith(cab) && / 0 0$/.test(r)), records.join('\n'));
    assert.deepEqual(page.problems, []);
  });

  test('reads pads only while one is connected', async () => {
    const page = await padPage();
    await screenHolds(page, '4.- Jugar');
    await sleep(1000);
    assert.equal(await page.evaluate(() => window.scriptedPad.reads), 0, 'no pad: never read');
    await connectPad(page, 'x');
    const reading = await page.evaluate(() => window.scriptedPad.reads);
    await sleep(500);
    assert.ok(await page.evaluate(() => window.scriptedPad.reads) > reading + 5, 'read again and again while connected');
    await page.evaluate(() => window.scriptedPad.disconnect());
    await sleep(200);
    const last = await page.evaluate(() => window.scriptedPad.reads);
    await sleep(1000);
    assert.ok(await page.evaluate(() => window.scriptedPad.reads) <= last + 1, 'gone: read no more');
    assert.deepEqual(page.problems, []);
  });
});
