// The game in its web page, in headless Chromium: the end-to-end steps
// (tests/e2e/e2e_steps.txt) played with real key and mouse events, and again
// with a finger for the mouse, each screen of the canvas equal pixel for
// pixel to the headless display's picture of the same screen; the result
// kept across a reload; a click after a flood of moves while the program
// waits for the storage; two pages recording at once, with and without Web
// Locks; storage the browser
// refuses; a damaged MINAS.DAT; a browser without WebAssembly.
//
// The environment names what the tests use:
//   MINAS_SITE          the built site (tools/web.sh build)
//   MINAS_E2E_REFERENCE the headless pictures' maker (tests/e2e)
//   MINAS_E2E_RESULTS   the reader of MINAS.DAT (tests/e2e)
//   MINAS_WEB_OUT       where pictures are kept (a new folder)
//   MINAS_SCREENSHOT    optional: a PNG of the page in a game is saved here
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { serveFolder, siteHandler } from '../../tools/serve_site.mjs';
import { launchBrowser, startSite } from './browser.mjs';
import {
  assertEqualsOneOf, click, differingPixels, headlessPictures, keys, moveMouse, readResults, readSteps,
  recordedName, Shots, sleep, storedFiles, storedOnce, storeFile, typeCharacter, WAIT_MS, watchedPage, assertSpanish,
} from './page_helpers.mjs';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (see the top of web_page_test.mjs)`);
  return resolve(value);
}

const site = required('MINAS_SITE');
const referenceTool = required('MINAS_E2E_REFERENCE');
const resultsTool = required('MINAS_E2E_RESULTS');
// Each test file keeps its pictures in a folder of its own.
const out = join(required('MINAS_WEB_OUT'), 'web_page');
const screenshot = process.env.MINAS_SCREENSHOT ? resolve(process.env.MINAS_SCREENSHOT) : null;
// The frames that Chromium's compositor asked of the page over `ms`: any
// change of the page, however small, a caret's blink too, is one.
async function framesMade(page, ms) {
  await page.tracing.start({ categories: ['cc'] });
  await sleep(ms);
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
  return events.filter((event) => event.name === 'ProxyMain::BeginMainFrame').length;
}

const STEPS = fileURLToPath(new URL('../e2e/e2e_steps.txt', import.meta.url));

// "Anónimo" in code page 437.
const ANONIMO = recordedName([0x41, 0x6e, 0xa2, 0x6e, 0x69, 0x6d, 0x6f]);
const DEFAULT_RECORD = `${ANONIMO} 7200 0 0`;

let browser;
let url;
let server;

before(async () => {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  ({ server, url } = await startSite(site));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of its own storage: each browser context has its own IndexedDB.
async function freshPage(context) {
  return watchedPage(context ?? await browser.createBrowserContext());
}

async function pageMessage(page) {
  return page.evaluate(() => {
    const message = document.getElementById('message');
    return message.hidden ? null : message.textContent;
  });
}

async function waitForMessage(page) {
  await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: WAIT_MS });
  return pageMessage(page);
}

// Plays the game to a win with 0 mines, as the end-to-end script does,
// stopping before the Enter that leaves the won game (and records it).
async function winAGame(page, shots) {
  await keys(page, '4', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Space');
  if (shots) await shots.take('game_progress');
  // A game of a second or more, so that its clock and its recorded time
  // show something that the headless run has to match.
  await sleep(1100);
  await keys(page, 'ArrowLeft', 'Enter');
  if (shots) await shots.take('game_won');
}

// The mouse of the end-to-end steps as a mouse.
function mousePointer(page) {
  return {
    move: (step) => moveMouse(page, step.x, step.y, step.height),
    click: (step) => click(page, step.button),
    settle: async () => {},
  };
}

// The mouse of the end-to-end steps as a finger: a click where the mouse
// went is a tap there (the left button) or a press held past half a second
// (the right); a move with no click after it is a finger that comes down
// beside the place and slides onto it, which only moves the pointer.
function fingerPointer(page) {
  let pending = null;  // a move not yet made
  let at = null;  // page pixels of the last place moved to
  const place = async (step) => {
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: box.left + ((step.x + 0.5) * box.width) / 640, y: box.top + ((step.y + 0.5) * box.height) / step.height };
  };
  const settle = async () => {
    if (!pending) return;
    const target = await place(pending);
    pending = null;
    const beside = target.x > 640 ? target.x - 30 : target.x + 30;
    await page.touchscreen.touchStart(beside, target.y);
    await page.touchscreen.touchMove((beside + target.x) / 2, target.y);
    await page.touchscreen.touchMove(target.x, target.y);
    await page.touchscreen.touchEnd();
    at = target;
  };
  return {
    move: async (step) => {
      await settle();
      pending = step;
    },
    click: async (step) => {
      if (pending) {
        at = await place(pending);
        pending = null;
      }
      await page.touchscreen.touchStart(at.x, at.y);
      if (step.button === 'right') await sleep(700);
      await page.touchscreen.touchEnd();
    },
    settle,
    screenshot: false,  // the mouse run's is the README's
  };
}

// Plays the end-to-end steps on a new page, keeping a picture at each shot
// in `shotsDir`; gives the shots, each shot's headless references, and the
// shots of games in progress (one a game, in order).
async function playSteps(page, shotsDir, pointer) {
  mkdirSync(shotsDir);
  const shots = new Shots(page, shotsDir);
  await page.goto(url);
  const expected = {};
  const gameShots = [];
  for (const step of readSteps(STEPS)) {
    if (step.kind !== 'click' && step.kind !== 'move') await pointer.settle();
    if (step.kind === 'keys') {
      await keys(page, ...step.keys);
    } else if (step.kind === 'shot') {
      await shots.take(step.name);
      expected[step.name] = step.references;
      if (step.references.some((name) => name.endsWith('_*'))) gameShots.push(step.name);
      if (step.name === 'game_progress' && screenshot && pointer.screenshot !== false) {
        mkdirSync(join(screenshot, '..'), { recursive: true });
        await page.screenshot({ path: screenshot });
      }
    } else if (step.kind === 'move') {
      await pointer.move(step);
    } else if (step.kind === 'click') {
      await pointer.click(step);
    } else if (step.kind === 'clock') {
      // A game of a second or more, so that its clock and its recorded
      // time show something that the headless run has to match.
      await sleep(1100);
    }
    // 'end': the program has returned; here the page keeps the farewell.
  }
  assert.equal(await pageMessage(page), null);
  return { page, shots, shotsDir, expected, gameShots };
}

// MINAS.DAT as stored, read back with its stamp: the won games, the newest
// first (their 0 points tie each other's and the default's), then the
// default record.
async function storedRecords(page, games) {
  const files = await storedFiles(page);
  assert.ok(files['MINAS.DAT'], `MINAS.DAT is not stored (stored: ${Object.keys(files).join(', ')})`);
  const records = readResults(files['MINAS.DAT'], resultsTool);
  assert.equal(files['MINAS.DAT'].contents.length, records.length * 22);
  assert.equal(records.length, games + 1, records.join('\n'));
  assert.equal(records.at(-1), DEFAULT_RECORD);
  return records;
}

// The headless pictures of the same steps, with the same game times: its
// MINAS.DAT must hold the same records, the typed name included, and each
// shot of the page must equal one of its references.
async function compareWithHeadless(run, records, name) {
  const gameSeconds = records.slice(0, -1).reverse().map((record) => {
    const won = record.match(/^15 [0-9a-f]{30} (\d+) 0 0$/);
    assert.ok(won, `not a won game with 0 mines: ${record}`);
    assert.ok(Number(won[1]) <= 60, `a game took ${won[1]} s`);
    return Number(won[1]);
  });
  const referenceDir = join(out, name);
  const headless = headlessPictures({ reference: referenceTool, results: resultsTool }, STEPS, referenceDir, gameSeconds);
  assert.deepEqual(records, headless);
  const comparePage = await freshPage();
  for (const [shot, names] of Object.entries(run.expected)) {
    const seconds = gameSeconds[run.gameShots.indexOf(shot)];
    const references = names.flatMap((n) => (n.endsWith('_*')
      ? Array.from({ length: seconds + 1 }, (_, s) => n.slice(0, -1) + s) : [n]));
    await assertEqualsOneOf(comparePage, join(run.shotsDir, `${shot}.png`), referenceDir, references);
  }
}

describe('the page', () => {
  test('plays the end-to-end steps with every screen equal to the headless picture, and keeps the result', async () => {
    const page = await freshPage();
    const shotsDir = join(out, 'page');
    const run = await playSteps(page, shotsDir, mousePointer(page));
    const { shots, expected } = run;
    // After the key at the farewell the game starts again from the menu,
    // and after a click at the next farewell too.
    await shots.take('menu_again');
    expected.menu_again = ['menu'];
    await keys(page, '0');
    await shots.take('farewell_again');
    expected.farewell_again = expected.farewell;
    await click(page, 'left');
    await shots.take('menu_after_click');
    expected.menu_after_click = ['menu'];

    const records = await storedRecords(page, run.gameShots.length);
    // After a reload the page finds the results: the best times as the
    // steps saw them last.
    await page.reload();
    shots.forget();
    await shots.take('menu_reloaded');
    expected.menu_reloaded = ['menu'];
    await keys(page, '2');
    await shots.take('best_times_reloaded');
    expected.best_times_reloaded = Object.values(expected).filter((names) => names[0].startsWith('best_times')).at(-1);

    await compareWithHeadless(run, records, 'reference');
    assert.deepEqual(page.problems, []);
  });

  test('played with a finger, taps and long presses give the mouse\'s commands, every screen equal to the headless picture', async () => {
    const page = await freshPage();
    await page.setViewport({ width: 1280, height: 960, hasTouch: true });
    const run = await playSteps(page, join(out, 'touch'), fingerPointer(page));
    const records = await storedRecords(page, run.gameShots.length);
    await compareWithHeadless(run, records, 'touch_reference');
    assert.deepEqual(page.problems, []);
  });

  test('keeps the game\'s keys from the browser and leaves it its own, fills the largest 4:3 area, hides the pointer over the game\'s own', async () => {
    const page = await freshPage();
    await page.setViewport({ width: 1000, height: 600 });
    await page.goto(url);
    const shots = new Shots(page, out);
    await shots.take('keys_menu');
    await page.evaluate(() => {
      window.seen = [];
      // Last of the listeners: it sees what the page's own did.
      addEventListener('keydown', (event) => window.seen.push([event.key, event.defaultPrevented]));
    });
    // Each key with its modifier, and whether the page keeps it from the
    // browser: the game's keys, every character among them (no caret, no
    // search as you type), but not the browser's own combinations.
    const press = async ([key, modifier]) => {
      if (modifier) await page.keyboard.down(modifier);
      if ([...key].length === 1 && key.charCodeAt(0) > 127) await keys(page, key);
      else await page.keyboard.press(key);
      if (modifier) await page.keyboard.up(modifier);
    };
    const pressAll = async (cases) => {
      await page.evaluate(() => { window.seen = []; });
      for (const c of cases) await press(c);
      const seen = await page.evaluate(() => window.seen);
      assert.deepEqual(seen.filter(([key]) => !['Alt', 'Control'].includes(key)),
        cases.map(([key, , prevented]) => [key, prevented]));
    };
    const atMenu = [
      ['ArrowDown', null, true], ['ArrowLeft', null, true], [' ', null, true], ['Backspace', null, true],
      ['Escape', null, true], ['Enter', null, true], ['7', null, true], ['a', null, true], ['PageDown', null, false],
      ['End', null, false], ['Tab', null, false], ['F5', null, false], ['F1', null, false],
      ['ArrowLeft', 'Alt', false], ['ArrowRight', 'Alt', false], ['f', 'Alt', false], ['l', 'Control', false],
      ['r', 'Control', false],
    ];
    await pressAll(atMenu);
    // The settings: letters are typed text now, and the keys of the
    // browser stay its own.
    await keys(page, '1');
    await shots.take('keys_settings');
    await pressAll([['a', null, true], ['é', null, true], ['F5', null, false], ['ArrowLeft', 'Alt', false],
      ['Escape', null, true]]);
    await keys(page, 'Enter', '0', 'Enter');
    await shots.take('keys_menu_again');
    await pressAll(atMenu.slice(-8));
    assert.equal(await page.evaluate(() => scrollY), 0);

    // The 640 x 400 text screen and the 640 x 480 board both fill the
    // largest 4:3 area of a 1000 x 600 page: 800 x 600, centred.
    const box = () => page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    });
    assert.deepEqual(await box(), [100, 0, 800, 600]);
    await keys(page, '4');
    await shots.take('keys_game');
    // During play the game's element describes the cell under the arrow,
    // and the element that holds it is the focus a braille display shows.
    assert.equal(await page.$eval('#spot', (p) => p.textContent), 'fila 1, columna 1: cubierta');
    assert.equal(await page.$eval('#screen', (c) => c.getAttribute('aria-activedescendant')), 'spot');
    // A move changes a line of the screen's copy, and no paragraph of it
    // is replaced: each would be news in a reader's tree.
    await page.$$eval('#review p', (ps) => ps.forEach((p) => { p.was = p.textContent; }));
    const cellIs = (cell) => page.waitForFunction((c) => document.getElementById('spot').textContent === c,
                                                  { timeout: WAIT_MS }, cell);
    await keys(page, 'ArrowRight');
    await cellIs('fila 1, columna 2: cubierta');
    const copy = await page.$$eval('#review p', (ps) => ps.map((p) => (p.was === undefined ? 'new' : p.was !== p.textContent)));
    assert.deepEqual(copy.filter((p) => p !== false), [true]);
    await keys(page, 'ArrowLeft');
    await cellIs('fila 1, columna 1: cubierta');
    assert.equal(await page.evaluate(() => document.getElementById('screen').height), 480);
    assert.deepEqual(await box(), [100, 0, 800, 600]);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering), 'pixelated');

    // Over the board the game draws its own pointer and the page's is
    // hidden; over the top band it shows.
    const pointer = () => page.evaluate(() => document.getElementById('screen').style.cursor);
    await moveMouse(page, 200, 155, 480);
    await page.waitForFunction(() => document.getElementById('screen').style.cursor === 'none', { timeout: WAIT_MS });
    await moveMouse(page, 620, 10, 480);
    await page.waitForFunction(() => document.getElementById('screen').style.cursor === '', { timeout: WAIT_MS });
    assert.equal(await pointer(), '');

    // F11 and Alt+Enter ask for full screen and leave it again.
    const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: WAIT_MS });
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: WAIT_MS });
    assert.equal(await fullScreen(), false);
    assert.deepEqual(page.problems, []);
  });

  test('on a French keyboard the number row chooses by the digits on its keys, and a name keeps what they type', async () => {
    const page = await freshPage();
    await page.goto(url);
    const shots = new Shots(page, out);
    await shots.take('azerty_menu');
    // Without Shift the number row types & é " ' ( - è _ ç à; with Shift
    // its digits.
    await typeCharacter(page, '&', 'Digit1');
    await shots.take('azerty_settings');
    await keys(page, 'Zo');
    await typeCharacter(page, 'é', 'Digit2');
    await keys(page, 'Enter');
    await typeCharacter(page, '0', 'Digit0');
    await keys(page, 'Enter');
    await shots.take('azerty_menu_named');
    await typeCharacter(page, "'", 'Digit4');
    await shots.take('azerty_game');
    // No mines: Enter wins at once, and the Enter after it records the game.
    await keys(page, 'Enter');
    await shots.take('azerty_won');
    await keys(page, 'Enter');
    await shots.take('azerty_menu_after_game');
    const records = readResults((await storedFiles(page))['MINAS.DAT'], resultsTool);
    assert.equal(records.length, 2, records.join('\n'));
    assert.ok(records[0].startsWith(`${recordedName([0x5a, 0x6f, 0x82])} `), `not Zoé's game:\n${records.join('\n')}`);
    assert.deepEqual(page.problems, []);
  });

  test('the cursor\'s blink puts only its own cell on the canvas', async () => {
    const page = await freshPage();
    await page.goto(url);
    const shots = new Shots(page, out);
    await shots.take('blink_menu');
    await keys(page, '1');
    await shots.take('blink_settings');
    const puts = await page.evaluate(() => new Promise((done) => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      const seen = [];
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        seen.push(args.slice(3));
        put.apply(this, args);
        if (seen.length === 4) done(seen);
      };
    }));
    // The name's cursor: column 33 of row 14, one 8 x 16 cell.
    assert.deepEqual(puts, Array(4).fill([256, 208, 8, 16]));
  });

  // Left alone, the name's cursor blinks for ten seconds and then stays
  // lit, and the page makes no frames at all (the hidden typing field
  // blinks no caret of its own) until a key wakes the blink.
  test('the cursor\'s blink rests when left alone, and the page with it', async () => {
    // A browser of its own: a trace sees the frames of every page in it.
    const own = await launchBrowser();
    try {
      await restsWhenLeftAlone(await watchedPage(own.defaultBrowserContext()));
    } finally {
      await own.close();
    }
  });

  async function restsWhenLeftAlone(page) {
    await page.goto(url);
    await new Shots(page, out).take('rest_menu');
    await keys(page, '1');
    await page.evaluate(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      window.puts = { count: 0, last: performance.now() };
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        put.apply(this, args);
        window.puts.count += 1;
        window.puts.last = performance.now();
      };
    });
    // Blinks come every 267 ms: the first gap of two seconds is the rest.
    await page.waitForFunction(() => performance.now() - window.puts.last > 2000, { polling: 100, timeout: 20000 });
    const rest = await page.evaluate(() => {
      const cell = document.getElementById('screen').getContext('2d').getImageData(256, 208, 8, 16).data;
      return { puts: window.puts.count, lit: cell.some((value, i) => i % 4 !== 3 && value !== 0) };
    });
    assert.ok(rest.puts >= 30, `${rest.puts} blinks before the rest`);
    assert.ok(rest.lit, 'the resting cursor is dark');
    if (process.env.MINAS_BROWSER !== 'firefox') assert.equal(await framesMade(page, 2000), 0, 'frames at rest');
    await new Shots(page, out).take('rest_settings');
    await keys(page, 'A');
    await page.waitForFunction((n) => window.puts.count >= n + 3, { polling: 50, timeout: WAIT_MS }, rest.puts);
    assert.deepEqual(page.problems, []);
  }

  test('two pages recording at the same moment keep both results', async () => {
    const context = await browser.createBrowserContext();
    const pages = [await freshPage(context), await freshPage(context)];
    const names = ['Ana', 'Luis'];
    for (const [i, page] of pages.entries()) {
      await page.goto(url);
      await new Shots(page, out).take(`race_${i}_menu`);
      await keys(page, '1', names[i], 'Enter', '0', 'Enter');
    }
    await Promise.all(pages.map((page) => winAGame(page, null)));
    // The Enter that leaves the won game records it: both at once.
    await Promise.all(pages.map((page) => keys(page, 'Enter')));
    const shots = pages.map((page) => new Shots(page, out));
    await Promise.all(shots.map((s, i) => s.take(`race_${i}_after`)));
    const recorded = (files) => files['MINAS.DAT'] && readResults(files['MINAS.DAT'], resultsTool).length >= 3;
    const records = readResults((await storedOnce(pages[0], recorded))['MINAS.DAT'], resultsTool);
    assert.equal(records.length, 3, records.join('\n'));
    for (const name of [recordedName([0x41, 0x6e, 0x61]), recordedName([0x4c, 0x75, 0x69, 0x73])]) {
      assert.ok(records.some((r) => r.startsWith(`${name} `) && r.endsWith(' 0 0')), `${name} is missing:\n${records.join('\n')}`);
    }
    assert.ok(records.includes(DEFAULT_RECORD), records.join('\n'));
    await context.close();
  });

  // While a recording waits for the results lock (another tab holds it),
  // the program takes no event: the page keeps them. Moves by the hundred
  // must not cost the click after them.
  test('a click after more moves than the mouse queue holds, made while the program waits for the storage, counts', async () => {
    const context = await browser.createBrowserContext();
    const [player, holder] = [await freshPage(context), await freshPage(context)];
    await player.goto(url);
    await new Shots(player, out).take('held_lock_menu');
    await holder.goto(url);
    await new Shots(holder, out).take('held_lock_holder_menu');
    await holder.evaluate(() => new Promise((granted) => {
      navigator.locks.request('minas MINAS.LCK', () => new Promise((release) => {
        window.releaseResults = release;
        granted();
      }));
    }));
    // Mouse events reach the tab in front.
    await player.bringToFront();
    await winAGame(player, null);
    await keys(player, 'Enter');  // records, which waits for the lock
    await holder.waitForFunction(async () => (await navigator.locks.query()).pending
      .some((lock) => lock.name === 'minas MINAS.LCK'), { timeout: WAIT_MS });

    await player.evaluate(() => {
      window.moves = 0;
      document.getElementById('screen').addEventListener('pointermove', () => ++window.moves);
    });
    const MOVES = 200;
    for (let i = 0; i < MOVES; ++i) await moveMouse(player, 100 + (i % 2) * 40, 100, 400);
    // "3.- Ayuda" on the menu that follows the recording.
    await moveMouse(player, 27 * 8 + 4, 12 * 16 + 8, 400);
    await click(player, 'left');
    // The queue holds 64 events: the page saw far more moves than that.
    assert.ok(await player.evaluate(() => window.moves) > 2 * 64, 'the moves were merged before the page saw them');

    await holder.evaluate(() => window.releaseResults());
    await player.waitForFunction(
      () => document.getElementById('spot').textContent === 'Pantalla de minas: ayuda', { timeout: WAIT_MS });
    assert.deepEqual(player.problems, []);
    await context.close();
  });

  // Each round both pages win a game with 0 mines and record it at the same
  // moment; the two results, newer than all and tied with all, must stand
  // first in the stored table. Without Web Locks (outside a secure context,
  // or with a lock that is refused) as with them.
  const LOCK_CASES = {
    'with Web Locks': null,
    'without Web Locks': () => { delete Navigator.prototype.locks; },
    'with Web Locks that refuse': () => {
      Object.defineProperty(Navigator.prototype, 'locks', {
        get: () => ({ request: () => Promise.reject(new DOMException('The request was denied.', 'SecurityError')) }),
      });
    },
  };
  const ROUNDS = 20;
  for (const [what, prepare] of Object.entries(LOCK_CASES)) {
    test(`two pages recording at once for ${ROUNDS} rounds lose nothing, ${what}`, async () => {
      const context = await browser.createBrowserContext();
      const pages = [await freshPage(context), await freshPage(context)];
      const dir = mkdtempSync(join(tmpdir(), 'minas-web-rounds-'));
      const shots = pages.map((page) => new Shots(page, dir));
      for (const [i, page] of pages.entries()) {
        if (prepare) await page.evaluateOnNewDocument(prepare);
        await page.goto(url);
        await shots[i].take('menu');
      }
      const lost = [];
      try {
        for (let round = 0; round < ROUNDS; ++round) {
          const names = ['A', 'B'].map((letter) => `${letter}${round}`);
          await Promise.all(pages.map(async (page, i) => {
            await keys(page, '1', names[i], 'Enter', '0', 'Enter', '4', 'Enter');
            await shots[i].take('won');
          }));
          // The Enter that leaves the won game records it; the menu is back
          // once it is recorded.
          await Promise.all(pages.map((page) => keys(page, 'Enter')));
          await Promise.all(shots.map((s) => s.take('menu')));
          const records = readResults((await storedFiles(pages[0]))['MINAS.DAT'], resultsTool);
          for (const name of names) {
            const recorded = recordedName([...name].map((c) => c.charCodeAt(0)));
            if (!records.slice(0, 2).some((r) => r.startsWith(`${recorded} `))) lost.push(name);
          }
        }
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
      assert.deepEqual(lost, [], `${lost.length} of ${2 * ROUNDS} results lost`);
      for (const page of pages) assert.equal(await pageMessage(page), null);
      assert.deepEqual(pages.flatMap((page) => page.problems), []);
      await context.close();
    });
  }

  test('a page reads the best times as another page left them, without a reload', async () => {
    const context = await browser.createBrowserContext();
    const [reader, writer] = [await freshPage(context), await freshPage(context)];
    const shots = new Shots(reader, out);
    await reader.goto(url);
    await shots.take('reader_menu');
    await keys(reader, '2');
    const before = await shots.take('reader_best_times_before');
    await keys(reader, 'Enter');
    await shots.take('reader_menu_again');

    const writerShots = new Shots(writer, out);
    await writer.goto(url);
    await writerShots.take('writer_menu');
    for (const name of ['Eva', 'Luis']) {
      await keys(writer, '1', name, 'Enter', '0', 'Enter');
      await winAGame(writer, null);
      await keys(writer, 'Enter');
      await writerShots.take(`writer_menu_after_game_${name}`);
    }
    assert.equal(readResults((await storedFiles(writer))['MINAS.DAT'], resultsTool).length, 3);

    // The reader counted one record at its start; the table now holds
    // three, which it shows on rows 7 to 9, Luis's first.
    await keys(reader, '2');
    const after = await shots.take('reader_best_times_after');
    assert.ok(await differingPixels(reader, before, after) > 0);
    const shown = await reader.evaluate(() => [7, 8, 9, 10].map((row) => {
      const pixels = document.getElementById('screen').getContext('2d').getImageData(0, (row - 1) * 16, 640, 16).data;
      return pixels.some((value, i) => i % 4 !== 3 && value !== 0);
    }));
    assert.deepEqual(shown, [true, true, true, false]);
    await context.close();
  });

  test('storage the browser refuses ends in the run-time error report, in the page', async () => {
    const page = await freshPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
      });
    });
    await page.goto(url);
    const message = await waitForMessage(page);
    assert.match(message, /^minas: error de ejecución 5: no se pudo abrir el almacenamiento del navegador para el sitio/);
    assertSpanish(message, 'the run-time error report');
  });

  test('a full quota ends a recording in the run-time error report, and what was stored stays', async () => {
    const page = await freshPage();
    await page.goto(url);
    await new Shots(page, out).take('quota_menu');
    const before = await storedFiles(page);
    assert.deepEqual(readResults(before['MINAS.DAT'], resultsTool), [DEFAULT_RECORD]);

    // Chromium's quota override does not reach IndexedDB in headless
    // runs: every write now fails as a full quota makes it fail.
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await winAGame(page, null);
    await keys(page, 'Enter');
    const message = await waitForMessage(page);
    assert.match(message, /^minas: error de ejecución 101: /);
    assertSpanish(message, 'the run-time error report');

    const after = await storedFiles(page);
    assert.deepEqual(after, before);
  });

  test('a damaged MINAS.DAT in storage is kept aside and replaced', async () => {
    const page = await freshPage();
    await page.goto(url);
    await new Shots(page, out).take('damaged_menu');
    const damaged = [1, 2, 3, 4, 5];
    await storeFile(page, 'MINAS.DAT', damaged, Date.UTC(2024, 0, 1));
    await page.reload();
    await new Shots(page, out).take('damaged_menu_reloaded');
    const files = await storedOnce(page, (stored) => 'MINAS.BAD' in stored);
    assert.deepEqual(files['MINAS.BAD']?.contents, damaged);
    assert.deepEqual(readResults(files['MINAS.DAT'], resultsTool), [DEFAULT_RECORD]);
  });

  // Site data cleared while the page is open: the browser closes the
  // page's connection and deletes the database under it. The next result
  // is stored all the same, in a table of its own.
  test('storage cleared under an open page loses no result after it', async () => {
    const page = await freshPage();
    const shots = new Shots(page, out);
    await page.goto(url);
    await shots.take('cleared_menu');
    const session = await page.createCDPSession();
    await session.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
    await keys(page, '1', 'Ana', 'Enter', '0', 'Enter');
    await winAGame(page, null);
    await keys(page, 'Enter');
    await shots.take('cleared_menu_after_game');
    assert.equal(await pageMessage(page), null);
    const records = readResults((await storedFiles(page))['MINAS.DAT'], resultsTool);
    assert.deepEqual(records.map((r) => r.split(' ')[1]), [recordedName([0x41, 0x6e, 0x61]).split(' ')[1]]);
  });

  // Two games won, then the site's data cleared, then a third: the table
  // the page held in memory is gone with the data, and stays gone.
  test('storage cleared under an open page between two wins starts a table of its own', async () => {
    const page = await freshPage();
    const shots = new Shots(page, out);
    await page.goto(url);
    await shots.take('cleared_twice_menu');
    await keys(page, '1', 'Ana', 'Enter', '0', 'Enter');
    const ana = recordedName([0x41, 0x6e, 0x61]).split(' ')[1];
    const namesIn = (files) => (files['MINAS.DAT'] ? readResults(files['MINAS.DAT'], resultsTool) : []).map((r) => r.split(' ')[1]);
    for (let game = 1; game <= 2; ++game) {
      await winAGame(page, null);
      await keys(page, 'Enter');
      await storedOnce(page, (files) => namesIn(files).filter((name) => name === ana).length === game);
    }
    const names = async () => namesIn(await storedFiles(page));
    const session = await page.createCDPSession();
    await session.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
    await session.detach();
    await keys(page, '1', 'Luis', 'Enter', '0', 'Enter');
    await winAGame(page, null);
    await keys(page, 'Enter');
    await shots.take('cleared_twice_after');
    assert.equal(await pageMessage(page), null);
    const after = await names();
    assert.ok(!after.includes(ana), `the cleared table came back: ${after.join(' ')}`);
    assert.ok(after.includes(recordedName([0x4c, 0x75, 0x69, 0x73]).split(' ')[1]), after.join(' '));
  });

  // The player asked for no motion: the name's cursor is lit and stays so.
  test('with reduced motion the cursor stays lit', async () => {
    const page = await freshPage();
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await page.goto(url);
    const shots = new Shots(page, out);
    await shots.take('still_menu');
    await keys(page, '1');
    await shots.take('still_settings');
    const cells = [];
    for (let i = 0; i < 12; ++i) {
      cells.push(await page.evaluate(() => {
        const cell = document.getElementById('screen').getContext('2d').getImageData(256, 208, 8, 16).data;
        return cell.some((value, i) => i % 4 !== 3 && value !== 0);
      }));
      await sleep(100);
    }
    assert.deepEqual(cells, Array(12).fill(true), 'the cursor went dark');
    assert.deepEqual(page.problems, []);
  });

  // Another tab deletes the database: this one lets go of its connection
  // at once, so the delete is not blocked and a new tab starts.
  test('a delete of the storage from another tab blocks no tab', async () => {
    const context = await browser.createBrowserContext();
    const first = await freshPage(context);
    await first.goto(url);
    await new Shots(first, out).take('delete_first_menu');
    const deleting = await freshPage(context);
    await deleting.goto(url);
    await new Shots(deleting, out).take('delete_second_menu');
    const outcome = await deleting.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.deleteDatabase('minas');
      request.onsuccess = () => resolve('deleted');
      request.onblocked = () => resolve('blocked');
    }));
    assert.equal(outcome, 'deleted');
    const third = await freshPage(context);
    await third.goto(url);
    await new Shots(third, out).take('delete_third_menu');
    assert.equal(await pageMessage(third), null);
    await context.close();
  });

  // A tab that holds on to the database (an older page) blocks a delete,
  // and the delete holds back every new open: the new tab says why it
  // waits, and starts once the delete is through.
  test('a page held back by a blocked delete says so, and starts after it', async () => {
    const context = await browser.createBrowserContext();
    const holder = await freshPage(context);
    await holder.goto(url);
    await new Shots(holder, out).take('held_holder_menu');
    await holder.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('minas');
      request.onsuccess = () => {
        window.heldDatabase = request.result;  // never let go on a version change
        resolve();
      };
    }));
    await holder.evaluate(() => { window.deletion = indexedDB.deleteDatabase('minas'); });
    const waiting = await freshPage(context);
    await waiting.goto(url);
    const wait = await waitForMessage(waiting);
    assert.match(wait, /espera el almacenamiento del navegador/);
    assertSpanish(wait, 'the storage wait');
    await holder.evaluate(() => window.heldDatabase.close());
    await waiting.waitForFunction(() => document.getElementById('message').hidden, { timeout: WAIT_MS });
    await new Shots(waiting, out).take('held_waiting_menu');
    await context.close();
  });

  test('a module that cannot be fetched is said so in the page', async () => {
    const partial = mkdtempSync(join(tmpdir(), 'minas-web-partial-'));
    let partialServer;
    try {
      for (const name of ['index.html', 'minas.js']) copyFileSync(join(site, name), join(partial, name));
      const started = await startSite(partial);
      partialServer = started.server;
      const page = await freshPage();
      await page.goto(started.url);
      const message = await waitForMessage(page);
      assert.match(message, /^minas no pudo arrancar/);
      assertSpanish(message, 'the failure');
    } finally {
      partialServer?.close();
      rmSync(partial, { recursive: true, force: true });
    }
  });

  // A first visit whose files do not come whole: a script answered with an
  // error, cut short, or never answered, nor the module.
  const START_FAILURES = [
    ['minas.js', 'fails', (response) => response.writeHead(500).end(), /no se pudo descargar minas\.js/],
    ['minas.js', 'is cut short', (response) => {
      const text = readFileSync(join(site, 'minas.js'), 'utf8');
      response.writeHead(200, { 'Content-Type': 'text/javascript' }).end(text.slice(0, text.length / 2));
    }, /minas\.js está dañado/],
    ['minas.wasm', 'is not a module', (response) => {
      response.writeHead(200, { 'Content-Type': 'application/wasm' }).end(Buffer.alloc(1000, 7));
    }, /minas\.wasm está dañado/],
    ['minas.js', 'hangs', () => {}, /no llegó nada en 15 s/],
    ['minas.wasm', 'hangs', () => {}, /no llegó nada en 15 s/],
  ];
  for (const [file, what, answer, expected] of START_FAILURES) {
    test(`a first visit whose ${file} ${what} says that the game could not start`, async () => {
      const handler = siteHandler(site);
      const failing = await serveFolder(site, 0, (request, response) => {
        if (new URL(request.url, 'http://localhost').pathname === `/${file}`) answer(response);
        else handler(request, response);
      });
      try {
        const page = await freshPage();
        // A script that hangs holds back the page's load event.
        await page.goto(`http://127.0.0.1:${failing.address().port}/`, { waitUntil: 'domcontentloaded' });
        await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 30000 });
        const message = await pageMessage(page);
        assert.match(message, /^minas no pudo arrancar/);
        assert.match(message, expected);
        assertSpanish(message, 'the failure');
      } finally {
        failing.closeAllConnections();
        failing.close();
      }
    });
  }

  // 12 KB/s, the files sent as they are: the download outlasts the 15 s
  // in which a page that receives nothing says it failed.
  test('a download at 12 KB/s shows how much has arrived, in Spanish, and no failure while bytes still come', async (t) => {
    const slow = await serveFolder(site, 0, siteHandler(site, {}, { compressed: false }));
    try {
      const page = await freshPage();
      const session = await page.createCDPSession();
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions',
        { offline: false, latency: 0, downloadThroughput: 12 * 1024, uploadThroughput: 12 * 1024 });
      const start = Date.now();
      await page.goto(`http://127.0.0.1:${slow.address().port}/`, { waitUntil: 'domcontentloaded' });
      const progress = [];
      for (;;) {
        const now = await page.evaluate(() => ({
          message: document.getElementById('message').hidden ? null : document.getElementById('message').textContent,
          progress: document.getElementById('progress').hidden ? null : document.getElementById('progress').textContent,
          started: typeof minasPage === 'object' && minasPage.started(),
        }));
        assert.equal(now.message, null, `a failure said at ${(Date.now() - start) / 1000} s`);
        if (now.progress && progress.at(-1) !== now.progress) progress.push(now.progress);
        if (now.started) break;
        assert.ok(Date.now() - start < 90000, `not started: ${progress.join(' | ')}`);
        await sleep(250);
      }
      const seconds = (Date.now() - start) / 1000;
      t.diagnostic(`started after ${seconds} s: ${progress[0]} ... ${progress.at(-1)}`);
      assert.ok(seconds > 15, `the download took only ${seconds} s`);
      for (const line of progress) assertSpanish(line, 'the progress line');
      const counts = progress.map((line) => line.match(/^Cargando minas: (\d+) de (\d+) KB/)?.slice(1).map(Number));
      assert.ok(counts.length >= 5 && counts.every((c) => c && c[1] === counts[0][1] && c[0] <= c[1]), progress.join(' | '));
      assert.ok(counts.every((c, i) => i === 0 || c[0] > counts[i - 1][0]), progress.join(' | '));
      await page.waitForFunction(() => document.getElementById('progress').hidden, { timeout: 5000 });
      await session.detach();
      assert.deepEqual(page.problems, []);
    } finally {
      slow.closeAllConnections();
      slow.close();
    }
  });

  // What Emscripten calls when the module stops as it starts (what stopped
  // it goes to the console).
  test('a module that stops as it starts is said so in the page', async () => {
    const page = await freshPage();
    await page.goto(url);
    await new Shots(page, out).take('abort_menu');
    await page.evaluate(() => Module.onAbort('abort() at the start'));
    const message = await waitForMessage(page);
    assert.match(message, /^minas no pudo arrancar/);
    assertSpanish(message, 'the failure');
  });

  test('without WebAssembly the page says so in a sentence', async () => {
    const page = await freshPage();
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(url);
    const message = await waitForMessage(page);
    assert.match(message, /WebAssembly/);
    assertSpanish(message, 'the failure');
    assert.deepEqual(page.problems, []);
  });
});
