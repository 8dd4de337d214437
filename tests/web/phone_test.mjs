// The page on a phone, upright and turned (390 x 844 CSS pixels at device
// scale 3, a touch screen): the settings typed on the on-screen keyboard
// into the page's typing field, each screen equal to the headless picture
// of the same steps (phone_steps.txt); the picture's place on the screen;
// the page's furniture.
//
// The environment is web_page_test.mjs's.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, startSite } from './browser.mjs';
import {
  assertEqualsOneOf, assertSpanish, headlessPictures, keys, readResults, recordedName, Shots, sleep, storedOnce,
  WAIT_MS, watchedPage,
} from './page_helpers.mjs';

const env = (name) => resolve(process.env[name] ?? assert.fail(`${name} is not set (see web_page_test.mjs)`));
const site = env('MINAS_SITE');
const tools = { reference: env('MINAS_E2E_REFERENCE'), results: env('MINAS_E2E_RESULTS') };
const out = join(env('MINAS_WEB_OUT'), 'phone');
const STEPS = fileURLToPath(new URL('phone_steps.txt', import.meta.url));
const GAME_STEPS = fileURLToPath(new URL('phone_game_steps.txt', import.meta.url));
// The longest the zoomed game may take up to its marked picture.
const GAME_SECONDS = 30;

const UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TURNED = { ...UPRIGHT, width: 844, height: 390 };

let browser;
let server;
let url;
let references;

before(async () => {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  ({ server, url } = await startSite(site));
  browser = await launchBrowser();
  references = join(out, 'reference');
  headlessPictures(tools, STEPS, references);
  headlessPictures(tools, GAME_STEPS, join(references, 'game'), [GAME_SECONDS]);
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function phonePage(viewport) {
  const page = await watchedPage(await browser.createBrowserContext());
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// Where the middle of pixel (x, y) of the 640 x `height` picture is on the
// page, zoomed or not.
async function pagePlace(page, x, y, height) {
  const box = await canvasBox(page);
  return { x: box.left + ((x + 0.5) * box.width) / 640, y: box.top + ((y + 0.5) * box.height) / height };
}

// A finger's tap on pixel (x, y) of the picture.
async function tapPicture(page, x, y, height) {
  const at = await pagePlace(page, x, y, height);
  await page.touchscreen.tap(at.x, at.y);
}

// The zoom as the canvas's transform gives it, and the stage it is seen in.
function zoom(page) {
  return page.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      scale: new DOMMatrix(getComputedStyle(document.getElementById('screen')).transform).a,
      stage: { left: stage.left, top: stage.top, right: stage.right, bottom: stage.bottom },
    };
  });
}

// CSS pixels of a board cell, zoomed or not: a finger needs FINGER_CELL.
const FINGER_CELL = 24;
// A touch page zooms the board once its picture is in place, a frame or
// more after it is first drawn.
function waitForBoardZoom(page) {
  return page.waitForFunction(
    () => new DOMMatrix(getComputedStyle(document.getElementById('screen')).transform).a > 1, { timeout: WAIT_MS });
}
async function cellWidth(page) {
  return ((await canvasBox(page)).width * 16) / 640;
}

// The middle of cell (x, y) of the board, on the page.
const cellPlace = (page, x, y) => pagePlace(page, 23 + 16 * x + 8, 39 + 16 * y + 8, 480);

async function waitForCellInView(page, x, y) {
  await page.waitForFunction((x, y) => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const box = document.getElementById('screen').getBoundingClientRect();
    const left = box.left + ((23 + 16 * x) * box.width) / 640, top = box.top + ((39 + 16 * y) * box.height) / 480;
    const size = (16 * box.width) / 640;
    // (Within a hundredth of a pixel: a scaled box's size is a float's.)
    const within = (a, b) => a <= b + 0.01;
    return within(stage.left, left) && within(left + size, stage.right) && within(stage.top, top) &&
      within(top + size, stage.bottom);
  }, { timeout: WAIT_MS }, x, y);
  // Keys still on their way move the view on: it is in place once it
  // stays where it is.
  const place = () => page.evaluate(() => document.getElementById('screen').style.transform);
  for (let last = await place(), tries = 0; tries < 40; ++tries) {
    await sleep(250);
    const now = await place();
    if (now === last) break;
    last = now;
  }
}

// Two fingers spread apart (or closer) about a point of the page: the
// zoom is multiplied by about `factor`.
async function pinch(page, at, factor) {
  const session = await page.createCDPSession();
  await session.send('Input.synthesizePinchGesture',
    { x: at.x, y: at.y, scaleFactor: factor, relativeSpeed: 400, gestureSourceType: 'touch' });
  await session.detach();
}

// From now on the page keeps the kinds of the mouse events the game takes
// (0 a move, 1 a tap's left button, 2 a long press's right button).
async function logGameMouse(page) {
  await page.evaluate(() => {
    window.gameMouse = [];
    const take = minasPage.takeMouse;
    minasPage.takeMouse = () => {
      const event = take();
      if (event) window.gameMouse.push(event.kind);
      return event;
    };
  });
}
const GAME_LEFT = 1, GAME_RIGHT = 2;

// A finger's touches at `at` as a phone stamps them: [down, up] in ms
// after the first. They are all sent at once, the last as it is made, so
// the page handles them together, as a busy page does.
async function touchesAt(page, at, times) {
  const span = times.at(-1)[1];
  // A stamp from before the page's start would read as its start.
  await page.waitForFunction((span) => performance.now() > span + 100, { timeout: WAIT_MS }, span);
  const session = await page.createCDPSession();
  const now = Date.now() / 1000 - span / 1000;
  const sent = [];
  for (const [down, up] of times) {
    sent.push(session.send('Input.dispatchTouchEvent',
      { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }], timestamp: now + down / 1000 }));
    sent.push(session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [], timestamp: now + up / 1000 }));
  }
  await Promise.all(sent);
  await session.detach();
}
// Two quick taps on one spot, however late the page gets to them.
const doubleTap = (page, at) => touchesAt(page, at, [[0, 50], [120, 170]]);

// A game of `mines` mines, from the menu, on its first picture.
async function startGame(page, shots, mines) {
  await shots.take('menu');
  await keys(page, '1', 'Ana', 'Enter', String(mines), 'Enter', '4');
  await shots.take('game');
}

// The boards are random: a tap may hit a mine or open the last free cell,
// which ends the game and rightly changes the view. A test about taps in a
// game still going plays again on a new board then.
const GAME_TRIES = 5;
async function gameEnded(page) {
  await sleep(300);  // the screen's copy follows the picture
  return /CONSEGUIDO|BOUMMM/.test(await page.evaluate(() => document.getElementById('review').textContent));
}

// The top left quarter of cell (x, y) of the board in a kept picture:
// clear of the game's mouse pointer, whose tip is at the cell's middle.
async function cellPixels(page, path, x, y) {
  const png = readFileSync(path).toString('base64');
  return page.evaluate(async (png, left, top) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    return Array.from(canvas.getContext('2d').getImageData(left, top, 7, 7).data);
  }, png, 23 + 16 * x, 39 + 16 * y);
}

// What the field holds and whether it has the focus, with its keyboard.
function typingField(page) {
  return page.evaluate(() => {
    const field = document.getElementById('typing');
    return { focused: document.activeElement === field, mode: field.inputMode, value: field.value };
  });
}

async function waitForKeyboard(page, mode) {
  await page.waitForFunction((mode) => {
    const field = document.getElementById('typing');
    return document.activeElement === field && field.inputMode === mode;
  }, { timeout: WAIT_MS }, mode);
}

// An accented letter as an input method builds it: a composition, then its
// commit.
async function compose(page, text) {
  const session = await page.createCDPSession();
  await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
  await session.send('Input.insertText', { text });
  await session.detach();
}

// The screen's name, which the game's element describes off the board.
const label = (page) => page.evaluate(() => document.getElementById('spot').textContent);

describe('the page on a phone', () => {
  for (const [name, viewport] of [['upright', UPRIGHT], ['turned', TURNED]]) {
    test(`${name}: the settings typed on the on-screen keyboard reach the game as keys`, async () => {
      const page = await phonePage(viewport);
      const dir = join(out, name);
      mkdirSync(dir);
      const shots = new Shots(page, dir);
      const check = async (shot, ...names) => assertEqualsOneOf(page, await shots.take(shot), references, names);
      await check('menu', 'menu');
      assert.equal(await label(page), 'Pantalla de minas: menú principal');
      assert.equal((await typingField(page)).focused, false, 'no keyboard at the menu');

      await tapPicture(page, 236, 136, 400);
      await waitForKeyboard(page, 'text');
      assert.equal(await label(page), 'Pantalla de minas: nombre y número de minas');
      for (const character of 'Álvaro Nú') await page.keyboard.sendCharacter(character);
      await compose(page, 'ñ');
      for (const character of 'ezx') await page.keyboard.sendCharacter(character);
      // An on-screen keyboard sends Backspace and Enter as keys.
      await page.keyboard.press('Backspace');
      assert.equal((await typingField(page)).value, 'Álvaro Núñez', 'the field keeps the line as the game has it');
      await page.keyboard.press('Enter');
      await waitForKeyboard(page, 'numeric');
      // The tap that brings a hidden keyboard back keeps the field.
      await page.evaluate(() => document.getElementById('typing').blur());
      await tapPicture(page, 300, 300, 400);
      await waitForKeyboard(page, 'numeric');
      for (const character of '12') await page.keyboard.sendCharacter(character);
      await check('settings', 'settings_on', 'settings_off');
      await page.keyboard.press('Enter');
      await check('menu_named', 'menu_named');
      await page.waitForFunction(() => document.activeElement !== document.getElementById('typing'), { timeout: WAIT_MS });
      assert.deepEqual(page.problems, []);
    });
  }

  test('turned, a game with mines played zoomed in: a long press marks the cell under the finger, a tap uncovers it, the view follows the arrow, a double tap shows the whole picture', async () => {
    for (let attempt = 1; ; ++attempt) {
      const page = await phonePage(TURNED);
      const dir = join(out, attempt === 1 ? 'zoomed' : `zoomed_${attempt}`);
      mkdirSync(dir);
      const shots = new Shots(page, dir);
      await shots.take('menu');
      await keys(page, '1', 'Ana', 'Enter', '10', 'Enter', '4');
      await shots.take('game');

      // Two fingers spread apart around cell (5, 3): the picture grows about
      // them, crisp.
      await pinch(page, await pagePlace(page, 108, 100, 480), 4);
      const zoomed = await zoom(page);
      assert.ok(zoomed.scale >= 3, `zoomed ${zoomed.scale} times`);
      assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).imageRendering), 'pixelated');

      // The long press at pixel (108, 100), now some 20 page pixels wide.
      const mark = await pagePlace(page, 108, 100, 480);
      assert.ok(mark.x > zoomed.stage.left && mark.x < zoomed.stage.right, 'cell (5, 3) is in view');
      await page.touchscreen.touchStart(mark.x, mark.y);
      await sleep(700);
      await page.touchscreen.touchEnd();
      const marked = await shots.take('zoomed_marked');
      const seconds = Array.from({ length: GAME_SECONDS + 1 }, (_, s) => `zoomed_marked_${s}`);
      await assertEqualsOneOf(page, marked, join(references, 'game'), seconds);

      // The arrow taken far to the right by the keys: the view follows it.
      await keys(page, ...Array(20).fill('ArrowRight'));
      await waitForCellInView(page, 25, 3);
      await keys(page, ...Array(17).fill('ArrowLeft'));
      await waitForCellInView(page, 8, 3);

      // A tap on cell (8, 3) uncovers it: it no longer looks covered, and
      // the marked cell still does.
      await tapPicture(page, 23 + 16 * 8 + 8, 39 + 16 * 3 + 8, 480);
      const tapped = await shots.take('zoomed_tapped');
      if (attempt < GAME_TRIES && (await gameEnded(page))) {
        await page.close();
        continue;
      }
      assert.notDeepEqual(await cellPixels(page, tapped, 8, 3), await cellPixels(page, marked, 8, 3));
      assert.deepEqual(await cellPixels(page, tapped, 5, 3), await cellPixels(page, marked, 5, 3), 'the mark stays');

      // A double tap: the whole picture again.
      const here = await pagePlace(page, 23 + 16 * 8 + 8, 39 + 16 * 3 + 8, 480);
      await doubleTap(page, here);
      await page.waitForFunction(() => document.getElementById('screen').style.transform === '', { timeout: WAIT_MS });
      // Another, where the cell is in the whole picture: zoomed for a finger
      // again.
      const whole = await pagePlace(page, 23 + 16 * 8 + 8, 39 + 16 * 3 + 8, 480);
      await doubleTap(page, whole);
      await waitForBoardZoom(page);
      assert.ok(await cellWidth(page) >= FINGER_CELL - 0.01, `a cell is ${await cellWidth(page)} px wide`);
      assert.deepEqual(page.problems, []);
      break;
    }
  });

  for (const [name, viewport] of [['upright', UPRIGHT], ['turned', TURNED]]) {
    test(`${name}: the board opens zoomed to cells a finger can hit and follows the arrow; text screens are never zoomed`, async () => {
      const page = await phonePage(viewport);
      const shots = new Shots(page, join(out, `board_${name}`));
      mkdirSync(shots.dir);
      await pinch(page, { x: viewport.width / 2, y: viewport.height / 2 }, 3);
      assert.equal((await zoom(page)).scale, 1, 'the menu does not zoom');
      await startGame(page, shots, 10);
      await waitForBoardZoom(page);
      const cell = await cellWidth(page);
      assert.ok(cell >= FINGER_CELL - 0.01 && cell < FINGER_CELL + 1, `a cell is ${cell} px wide`);
      await waitForCellInView(page, 0, 0);
      await keys(page, ...Array(35).fill('ArrowRight'), ...Array(20).fill('ArrowDown'));
      await waitForCellInView(page, 35, 20);
      // The game left zoomed in: the menu after it is whole.
      await pinch(page, await cellPlace(page, 34, 19), 2);
      assert.ok((await zoom(page)).scale > 1);
      await keys(page, 'Escape', 'Enter');
      await shots.take('menu_after_game');
      assert.equal((await zoom(page)).scale, 1);
      assert.equal(await page.$eval('#screen', (c) => c.style.transform), '');
      assert.deepEqual(page.problems, []);
    });
  }

  // Upright, neighbouring cells at 2 and 3 times are 19.7 and 29.5 CSS
  // pixels apart: closer than the 30 pixels of a double tap on a phone.
  for (const [what, scale] of [['as it opens', null], ['pinched to about 2x', 2]]) {
    test(`upright, the board ${what}: two quick taps on neighbouring cells both reach the game and keep the zoom`, async () => {
      const page = await phonePage(UPRIGHT);
      const shots = new Shots(page, join(out, `quick_taps_${scale}`));
      mkdirSync(shots.dir);
      await startGame(page, shots, 10);
      await waitForBoardZoom(page);
      // A synthetic pinch goes past its scale: by the root of it.
      if (scale) await pinch(page, await cellPlace(page, 5, 3), Math.sqrt(scale / (await zoom(page)).scale));
      const zoomed = (await zoom(page)).scale;
      const cell = await cellWidth(page);
      assert.ok(cell >= 15 && cell < 30, `a cell is ${cell} px wide`);
      await logGameMouse(page);
      const [a, b] = [await cellPlace(page, 5, 3), await cellPlace(page, 6, 3)];
      await page.touchscreen.tap(a.x, a.y);
      await page.touchscreen.tap(b.x, b.y);
      await page.waitForFunction((left) => window.gameMouse.filter((k) => k === left).length === 2,
        { timeout: WAIT_MS }, GAME_LEFT);
      assert.equal((await zoom(page)).scale, zoomed);
      assert.deepEqual(page.problems, []);
    });
  }

  // The zoomed board uses the whole screen below the strip, which shows
  // the picture's own counter and clock and covers no cell.
  const DEVICES = [
    ['390 x 844 upright', UPRIGHT],
    ['390 x 844 turned', TURNED],
    ['320 x 568 upright', { ...UPRIGHT, width: 320, height: 568, deviceScaleFactor: 2 }],
    ['768 x 1024 tablet', { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
    ['360 x 640 upright', { ...UPRIGHT, width: 360, height: 640, deviceScaleFactor: 3 }],
  ];
  // Where the strip shows the picture's pieces: [x, y, width, height] of the
  // picture, [x, y] in the strip, by the strip's width. The counter, the
  // clock under it and the won or lost game beside the counter where the
  // screen is wide; where it is narrow, beside the clock, so that the strip
  // is larger.
  const COUNTER = [0, 0, 256, 8], OUTCOME = [256, 0, 128, 16], CLOCK = [0, 449, 66, 7];
  const STRIP_LAYOUTS = {
    384: [[COUNTER, [0, 0]], [CLOCK, [0, 9]], [OUTCOME, [256, 0]]],
    256: [[COUNTER, [0, 0]], [CLOCK, [0, 9]], [OUTCOME, [80, 8]]],
  };
  // The strip's text, 8 pixel rows of the picture, at least 10 CSS px tall.
  const STRIP_SCALE = 1.25;
  // Each piece as the strip shows it and as the picture has it, the
  // strip's scale, and the lit pixels of the strip and of what it stands
  // for: the picture's top band above the board (less the author's name)
  // and its clock.
  const stripAndPicture = (page) => page.evaluate((layouts, clock) => {
    const strip = document.getElementById('strip');
    const picture = document.getElementById('screen').getContext('2d');
    const pixels = (context, [x, y, width, height]) => Array.from(context.getImageData(x, y, width, height).data);
    const lit = (data) => data.filter((value, i) => i % 4 === 0 && (value || data[i + 1] || data[i + 2])).length;
    return { width: strip.width, scale: strip.getBoundingClientRect().height / strip.height,
      lit: lit(pixels(strip.getContext('2d'), [0, 0, strip.width, strip.height])),
      litInPicture: lit(pixels(picture, [0, 0, 384, 39])) + lit(pixels(picture, clock)),
      pieces: (layouts[strip.width] || []).map(([piece, [x, y]]) =>
        ({ shown: pixels(strip.getContext('2d'), [x, y, piece[2], piece[3]]), picture: pixels(picture, piece) })) };
  }, STRIP_LAYOUTS, CLOCK);
  const assertStripIsPicture = (strip) => {
    assert.equal(strip.lit, strip.litInPicture, 'the strip shows all the top band and the clock show, and nothing else');
    assert.ok(strip.pieces.length > 0, `a strip ${strip.width} pixels wide`);
    strip.pieces.forEach((piece, i) => assert.deepEqual(piece.shown, piece.picture, `piece ${i} of the strip`));
  };
  for (const [name, viewport] of DEVICES) {
    test(`${name}: the zoomed board fills the screen below a strip with the counter and the clock`, async (t) => {
      const page = await phonePage(viewport);
      const shots = new Shots(page, join(out, `fill_${name.replace(/\W+/g, '_')}`));
      mkdirSync(shots.dir);
      await startGame(page, shots, 10);
      await waitForBoardZoom(page);
      const layout = await page.evaluate(() => {
        const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
        return { stage: box('stage'), canvas: box('screen'), strip: box('strip'), width: innerWidth, height: innerHeight,
          stripShown: !document.getElementById('strip').hidden };
      });
      const { stage, canvas, strip } = layout;
      assert.ok(layout.stripShown, 'no strip');
      assert.ok(strip.bottom <= stage.top + 0.01, `the strip covers the board: ${JSON.stringify(layout)}`);
      // (Within a hundredth of a pixel: Firefox lays out in sixtieths.)
      assert.ok([[stage.left, 0], [stage.right, layout.width], [stage.bottom, layout.height]]
        .every(([edge, side]) => Math.abs(edge - side) < 0.01), `the stage is not the view: ${JSON.stringify(layout)}`);
      // The picture's part in view: all of the stage where the picture is
      // larger than it.
      const used = { width: Math.min(canvas.right, stage.right) - Math.max(canvas.left, stage.left),
        height: Math.min(canvas.bottom, stage.bottom) - Math.max(canvas.top, stage.top) };
      const rows = [];
      for (let y = 1; y <= 22; ++y) {
        const top = canvas.top + ((39 + 16 * y) * (canvas.bottom - canvas.top)) / 480;
        const bottom = canvas.top + ((39 + 16 * y + 16) * (canvas.bottom - canvas.top)) / 480;
        if (top >= stage.top - 0.01 && bottom <= stage.bottom + 0.01) rows.push(y);
      }
      const share = (100 * used.width * used.height) / (layout.width * layout.height);
      t.diagnostic(`${name}: the zoomed picture uses ${used.width.toFixed(1)} x ${used.height.toFixed(1)} CSS px of ` +
        `${layout.width} x ${layout.height} (${share.toFixed(0)} % of the page's view), the strip ${(strip.bottom - strip.top).toFixed(1)} px (${(await stripAndPicture(page)).scale.toFixed(2)} x); ${rows.length} of 22 rows in view, ` +
        `a cell ${(await cellWidth(page)).toFixed(1)} px`);
      for (const [size, start, end] of [[used.width, stage.left, stage.right], [used.height, stage.top, stage.bottom]]) {
        const pictureSize = size === used.width ? canvas.right - canvas.left : canvas.bottom - canvas.top;
        assert.ok(Math.abs(size - Math.min(pictureSize, end - start)) < 0.5, `${JSON.stringify(layout)}`);
      }
      if (viewport === UPRIGHT) assert.equal(rows.length, 22, 'upright, every row of the board is in view');
      assert.ok(await cellWidth(page) >= FINGER_CELL - 0.01);

      // The strip is the picture's own pixels, before and after the
      // counter changes (a cell marked), large enough to read.
      const before = await stripAndPicture(page);
      assertStripIsPicture(before);
      assert.ok(before.scale >= STRIP_SCALE - 0.01, `the strip is shown at ${before.scale.toFixed(2)} x`);
      const cell = await cellPlace(page, 5, 3);
      await page.touchscreen.touchStart(cell.x, cell.y);
      await sleep(700);
      await page.touchscreen.touchEnd();
      await page.waitForFunction((counter, width) => {
        const now = document.getElementById('strip').getContext('2d').getImageData(0, 0, width, 10).data;
        return now.some((value, i) => value !== counter[i]);
      }, { timeout: 5000 }, before.pieces[0].shown, before.pieces[0].shown.length / 40);
      assertStripIsPicture(await stripAndPicture(page));
      await shots.take('marked');
      // Unzoomed, the picture is 4:3 and the strip is gone.
      await page.touchscreen.tap(cell.x, cell.y);
      await page.touchscreen.tap(cell.x, cell.y);
      await page.waitForFunction(() => document.getElementById('screen').style.transform === '', { timeout: 5000 });
      const whole = await canvasBox(page);
      assert.ok(Math.abs(whole.width * 3 / 4 - whole.height) < 0.01, JSON.stringify(whole));
      assert.equal(await page.$eval('#strip', (s) => s.hidden), true);
      assert.deepEqual(page.problems, []);
    });
  }

  // A game won (no mines: at the first Enter) is told in the strip whole,
  // on a narrow screen and a wide one.
  for (const [name, viewport] of [DEVICES[2], DEVICES[1]]) {
    test(`${name}: the strip shows the won game's line whole`, async () => {
      const page = await phonePage(viewport);
      const shots = new Shots(page, join(out, `strip_won_${name.replace(/\W+/g, '_')}`));
      mkdirSync(shots.dir);
      await startGame(page, shots, 0);
      await waitForBoardZoom(page);
      await keys(page, 'Enter');
      await shots.take('won');
      const strip = await stripAndPicture(page);
      assertStripIsPicture(strip);
      assert.ok(strip.pieces[2].shown.some((value, i) => i % 4 === 0 && value > 0), 'the outcome is in the strip');
      assert.deepEqual(page.problems, []);
    });
  }

  // A tap on the last column in view at the screen's edge, then a quick
  // one beside it: the view stays where the player saw the cells.
  test('upright, taps at the edge of the zoomed view leave the view where it is', async () => {
    for (let attempt = 1; ; ++attempt) {
      const page = await phonePage(UPRIGHT);
      const shots = new Shots(page, join(out, attempt === 1 ? 'edge_taps' : `edge_taps_${attempt}`));
      mkdirSync(shots.dir);
      await startGame(page, shots, 10);
      await waitForBoardZoom(page);
      await logGameMouse(page);
      const transform = () => page.$eval('#screen', (c) => c.style.transform);
      const view = await transform();
      let edge = 1;
      for (let x = 1; x <= 35; ++x) {
        const place = await cellPlace(page, x, 5);
        if (place.x + (await cellWidth(page)) / 2 <= UPRIGHT.width) edge = x;
      }
      assert.ok(edge < 35, 'the board is wider than the screen');
      let ended = false;
      for (const x of [edge, edge - 1]) {
        const at = await cellPlace(page, x, 5);
        await page.touchscreen.tap(at.x, at.y);
        assert.equal(await transform(), view, `the view moved at the tap on column ${x}`);
        ended = attempt < GAME_TRIES && (await gameEnded(page));
        if (ended) break;
      }
      if (ended) {
        await page.close();
        continue;
      }
      await page.waitForFunction((left) => window.gameMouse.filter((k) => k === left).length === 2,
        { timeout: 5000 }, GAME_LEFT);
      await sleep(800);  // the fingers rest
      assert.equal(await transform(), view, 'the view moved once the fingers rested');
      assert.deepEqual(page.problems, []);
      break;
    }
  });

  // The menu's options as targets for a thumb: a tap anywhere in an
  // option's band, near its edges too, chooses it; a tap far from every
  // option chooses nothing.
  const MENU = 'Pantalla de minas: menú principal';
  const CHOSEN = { 9: 'Pantalla de minas: nombre y número de minas', 11: 'Pantalla de minas: mejores tiempos',
    13: 'Pantalla de minas: ayuda', 15: 'Pantalla de minas: tablero de juego', 18: 'Pantalla de minas: despedida' };
  for (const [name, viewport] of [DEVICES[2], ['568 x 320 turned', { ...DEVICES[2][1], width: 568, height: 320 }], DEVICES[0]]) {
    test(`${name}: a tap in an option's band chooses it, a tap far from the options chooses nothing`, async (t) => {
      const page = await phonePage(viewport);
      await page.waitForFunction((menu) => document.getElementById('spot').textContent === menu,
        { timeout: 15000 }, MENU);
      const box = await canvasBox(page);
      const bands = await page.evaluate(() => minasOptions.bands());
      assert.deepEqual(bands.map((b) => b.row), [9, 11, 13, 15, 18]);
      const heights = bands.map((b) => (b.bottom - b.top) * box.height);
      t.diagnostic(`${name}: option bands ${heights.map((h) => h.toFixed(1)).join(', ')} CSS px tall ` +
        `(a text row ${(box.height / 25).toFixed(1)} px)`);
      // Each band reaches halfway to the next option: two rows at least.
      for (const h of heights) assert.ok(h >= (2 * box.height) / 25 - 0.01, `${heights}`);
      const at = (column, rowFraction) => ({ x: box.left + ((column - 0.5) * box.width) / 80, y: box.top + rowFraction * box.height });
      // Far from the options: the first columns, and the title's row.
      for (const far of [at(3, 10.5 / 25), at(40, 3.5 / 25)]) {
        await page.touchscreen.tap(far.x, far.y);
        await sleep(400);
        assert.equal(await label(page), MENU, `the tap at ${JSON.stringify(far)} chose something`);
      }
      // Options 2 and 3 (best times, help: any key leaves them) near the
      // top and the bottom of their bands, beside their texts.
      for (const band of bands.filter((b) => b.row === 11 || b.row === 13)) {
        for (const [column, y] of [[23, band.top + 0.1 / 25], [55, band.bottom - 0.1 / 25]]) {
          const place = at(column, y);
          await page.touchscreen.tap(place.x, place.y);
          await page.waitForFunction((chosen) => document.getElementById('spot').textContent === chosen,
            { timeout: 5000 }, CHOSEN[band.row]);
          await keys(page, 'Enter');
          await page.waitForFunction((menu) => document.getElementById('spot').textContent === menu,
            { timeout: 5000 }, MENU);
          await sleep(300);  // the menu is drawn whole
        }
      }
      assert.deepEqual(page.problems, []);
    });
  }

  // Every option of the menu is a target a thumb can hit, FINGER_BAND CSS
  // pixels tall at least: its band, or where the bands are shorter (a
  // phone upright) a target under the picture in the option's own words.
  // A tap on it chooses the option; the picture stays as it is, 1x. Where
  // the bands are tall enough, no target is added.
  const FINGER_BAND = 24;
  const OPTION_TEXTS = { 9: '1.- Introducir nuevo nombre', 11: '2.- Ver mejores tiempos', 13: '3.- Ayuda',
    15: '4.- Jugar', 18: '0.- Salir' };
  // The bands and the targets under the picture, with the option row
  // each is for (a target by its words) and where on the page it is.
  const thumbTargets = (page) => page.evaluate((texts) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const bands = minasOptions.bands().map((b) => ({ kind: 'band', row: b.row, top: box.top + b.top * box.height,
      bottom: box.top + b.bottom * box.height, x: box.left + (box.width * 30) / 80 }));
    const column = document.getElementById('options');
    const shown = column && !column.hidden ? [...column.children] : [];
    return bands.concat(shown.map((target) => {
      const r = target.getBoundingClientRect();
      const row = Number(Object.keys(texts).find((key) => texts[key] === target.textContent));
      return { kind: 'target', row, top: r.top, bottom: r.bottom, x: (r.left + r.right) / 2, left: r.left, right: r.right };
    }));
  }, OPTION_TEXTS);
  const tallest = (targets, row) => targets.filter((t) => t.row === row)
    .reduce((a, b) => (a && a.bottom - a.top >= b.bottom - b.top ? a : b), null);
  const describeTargets = (targets) => Object.keys(OPTION_TEXTS).map((row) => {
    const t = tallest(targets, Number(row));
    return `${row}: ${t ? `${t.kind} ${(t.bottom - t.top).toFixed(1)}` : 'none'}`;
  }).join(', ');
  const waitForLabel = (page, text) => page.waitForFunction((text) => document.getElementById('spot').textContent === text,
    { timeout: WAIT_MS }, text);
  const waitForMenu = async (page) => {
    await waitForLabel(page, MENU);
    await page.waitForFunction(() => minasOptions.bands().length === 5, { timeout: WAIT_MS });
  };
  // From the screen each option opens, back to the menu (the farewell last).
  const BACK = { 9: ['Ana', 'Enter', '10', 'Enter'], 11: ['Enter'], 13: ['Enter'], 15: ['Escape', 'Enter'] };
  // (320 x 440: the smaller phone with a browser's bars and a tab strip.)
  for (const [name, viewport] of [DEVICES[2], DEVICES[4], DEVICES[0], ['320 x 440', { ...DEVICES[2][1], height: 440 }]]) {
    test(`${name}: every option is a target a thumb can hit, which chooses it, and the picture stays 1x`, async (t) => {
      const page = await phonePage(viewport);
      const dir = join(out, `thumb_${name.replace(/\W+/g, '_')}`);
      mkdirSync(dir);
      await assertEqualsOneOf(page, await new Shots(page, dir).take('menu'), references, ['menu']);
      await waitForMenu(page);
      const box = await canvasBox(page);
      assert.deepEqual([box.left, box.width, box.height], [0, viewport.width, (viewport.width * 3) / 4], 'the picture as it was');
      assert.equal((await zoom(page)).scale, 1);
      await page.screenshot({ path: join(dir, 'page.png') });
      t.diagnostic(`${name}: the tallest target of each option row, CSS px: ${describeTargets(await thumbTargets(page))}`);
      for (const row of [11, 13, 9, 15, 18]) {
        const targets = await thumbTargets(page);
        const target = tallest(targets, row);
        assert.ok(target && target.bottom - target.top >= FINGER_BAND,
          `option ${row} has no target ${FINGER_BAND} px tall: ${describeTargets(targets)}`);
        // Clear of the picture and in view.
        if (target.kind === 'target') {
          assert.ok(target.top >= box.top + box.height - 0.01 && target.bottom <= viewport.height + 0.01,
            `${JSON.stringify(target)} beside ${JSON.stringify(box)}`);
        }
        await page.touchscreen.tap(target.x, (target.top + target.bottom) / 2);
        // (The board's element describes the cell under the arrow.)
        const chosen = row === 15 ? waitForBoardZoom(page) : waitForLabel(page, CHOSEN[row]);
        await chosen.catch((error) => assert.fail(`option ${row} not chosen: ${error.message}`));
        if (row === 11) {
          assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the game keeps the focus');
        }
        if (!BACK[row]) break;
        await keys(page, ...BACK[row]);
        await waitForMenu(page);
      }
      const column = await page.$eval('#options', (c) => ({ hidden: c.getAttribute('aria-hidden'),
        focusable: [...c.querySelectorAll('*')].filter((e) => e.tabIndex >= 0).length }));
      assert.deepEqual(column, { hidden: 'true', focusable: 0 }, 'the targets are neither read nor focused');
      assert.deepEqual(page.problems, []);
    });
  }

  const NO_TARGETS = [['a desktop browser', { width: 1280, height: 960 }], ['568 x 320 turned', { ...DEVICES[2][1], width: 568, height: 320 }],
    DEVICES[1], DEVICES[3]];
  test('where the bands are tall enough (a phone turned, a tablet, a desktop browser) no target is added', async (t) => {
    for (const [name, viewport] of NO_TARGETS) {
      const page = await phonePage(viewport);
      await waitForMenu(page);
      const targets = await thumbTargets(page);
      t.diagnostic(`${name}: ${describeTargets(targets)}`);
      assert.deepEqual(targets.filter((target) => target.kind !== 'band'), [], name);
      for (const row of Object.keys(OPTION_TEXTS)) {
        const band = tallest(targets, Number(row));
        assert.ok(band.bottom - band.top >= FINGER_BAND, `${name}: ${describeTargets(targets)}`);
      }
      assert.equal(await page.evaluate(() => document.getElementById('options')?.getBoundingClientRect().height ?? 0), 0, name);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });

  test('a pinch whose second finger comes after the time of a long press marks nothing', async () => {
    const page = await phonePage(TURNED);
    const shots = new Shots(page, join(out, 'slow_pinch'));
    mkdirSync(shots.dir);
    await startGame(page, shots, 10);
    await logGameMouse(page);
    const [a, b] = [await cellPlace(page, 5, 3), await cellPlace(page, 8, 5)];
    const session = await page.createCDPSession();
    const touch = (type, ...points) => session.send('Input.dispatchTouchEvent',
      { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    await touch('touchStart', [a.x, a.y]);
    await sleep(600);  // the player's slow second finger
    await touch('touchStart', [a.x, a.y], [b.x, b.y]);
    await touch('touchMove', [a.x - 20, a.y - 20], [b.x + 20, b.y + 20]);
    await touch('touchEnd', [b.x + 20, b.y + 20]);
    await touch('touchEnd');
    await session.detach();
    // A tap afterwards: once the game has it, it has everything before.
    const c = await cellPlace(page, 6, 4);
    await page.touchscreen.tap(c.x, c.y);
    await page.waitForFunction((left) => window.gameMouse.includes(left), { timeout: WAIT_MS }, GAME_LEFT);
    assert.ok(!(await page.evaluate(() => window.gameMouse)).includes(GAME_RIGHT), 'a cell was marked');
    assert.deepEqual(page.problems, []);
  });

  // A press and a tap are the finger's times, not the times a busy page
  // handles them at: the gaps between a phone's stamps, in ms.
  const FINGER_CASES = [
    ['a long press handled at once with its lift marks the cell', [[0, 700]], [GAME_RIGHT]],
    ['two taps further apart than a double tap, handled together, are two taps', [[0, 50], [400, 450]],
      [GAME_LEFT, GAME_LEFT]],
  ];
  for (const [what, times, expected] of FINGER_CASES) {
    test(`turned, on the board: ${what}`, async () => {
      const page = await phonePage(TURNED);
      const shots = new Shots(page, join(out, `finger_${FINGER_CASES.findIndex(([w]) => w === what)}`));
      mkdirSync(shots.dir);
      await startGame(page, shots, 10);
      await waitForBoardZoom(page);
      const zoomed = (await zoom(page)).scale;
      await logGameMouse(page);
      await touchesAt(page, await cellPlace(page, 5, 3), times);
      await page.waitForFunction((n) => window.gameMouse.filter((k) => k !== 0).length >= n, { timeout: WAIT_MS },
        expected.length);
      assert.deepEqual(await page.evaluate(() => window.gameMouse.filter((k) => k !== 0)), expected);
      assert.equal((await zoom(page)).scale, zoomed, 'the zoom stays');
      assert.deepEqual(page.problems, []);
    });
  }

  // What keyboard apps send: each case leaves "Ana" in the name, which the
  // game then records.
  const TYPING_CASES = {
    'a suggestion that replaces the word typed': async (page) => {
      for (const character of 'Aan') await page.keyboard.sendCharacter(character);
      await page.evaluate(() => document.getElementById('typing').setSelectionRange(0, 3));
      await page.keyboard.sendCharacter('Ana');
      await page.keyboard.press('Enter');
    },
    'a word deleted whole': async (page) => {
      for (const character of 'Ana Luis') await page.keyboard.sendCharacter(character);
      await page.keyboard.down('Control');
      await page.keyboard.press('Backspace', { commands: ['deleteWordBackward'] });
      await page.keyboard.up('Control');
      await page.keyboard.press('Enter');
    },
    'a word composed, shown as it is composed, and an Enter before its end': async (page) => {
      const session = await page.createCDPSession();
      await session.send('Input.imeSetComposition', { text: 'An', selectionStart: 2, selectionEnd: 2 });
      await session.send('Input.imeSetComposition', { text: 'Ana', selectionStart: 3, selectionEnd: 3 });
      await session.detach();
      // The third character's cell (column 35 of row 14) shows the "a".
      await page.waitForFunction(() => {
        const pixels = document.getElementById('screen').getContext('2d').getImageData(272, 208, 8, 16).data;
        return pixels.some((value, i) => i % 4 !== 3 && value !== 0);
      }, { timeout: WAIT_MS });
      // The Enter comes while the word is composed; the keyboard app then
      // ends the composition with the word.
      await page.keyboard.press('Enter');
      const commit = await page.createCDPSession();
      await commit.send('Input.insertText', { text: 'Ana' });
      await commit.detach();
    },
  };
  for (const [what, type] of Object.entries(TYPING_CASES)) {
    test(`a keyboard app's typing reaches the name as it shows in the field: ${what}`, async () => {
      const page = await phonePage(UPRIGHT);
      const shots = new Shots(page, join(out, `typing_${Object.keys(TYPING_CASES).indexOf(what)}`));
      mkdirSync(shots.dir);
      await shots.take('menu');
      await tapPicture(page, 236, 136, 400);
      await waitForKeyboard(page, 'text');
      await type(page);
      await waitForKeyboard(page, 'numeric');
      // No mines: the game is won at its first Enter, and recorded at the next.
      await page.keyboard.sendCharacter('0');
      await keys(page, 'Enter', '4', 'Enter');
      await shots.take('won');
      await keys(page, 'Enter');
      const recorded = (files) => files['MINAS.DAT'] && readResults(files['MINAS.DAT'], tools.results).length === 2;
      const records = readResults((await storedOnce(page, recorded))['MINAS.DAT'], tools.results);
      assert.ok(records[0].startsWith(`${recordedName([0x41, 0x6e, 0x61])} `), records.join('\n'));
      assert.deepEqual(page.problems, []);
    });
  }

  test('upright, the picture fills the width with the line about turning under it; turned, it fills the height', async () => {
    const page = await phonePage(UPRIGHT);
    await new Shots(page, out).take('upright_menu');
    const place = () => page.evaluate(() => {
      const picture = document.getElementById('screen').getBoundingClientRect();
      const turn = document.getElementById('turn');
      const line = turn.getBoundingClientRect();
      return {
        picture: [picture.left, picture.top, picture.width, picture.height],
        turn: getComputedStyle(turn).display === 'none' ? null : [line.top, line.bottom],
        scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
      };
    });
    const upright = await place();
    assert.deepEqual(upright.picture, [0, (844 - 292.5) / 2, 390, 292.5]);
    assert.ok(upright.turn && upright.turn[0] >= 844 / 2 + 292.5 / 2 && upright.turn[1] <= 844, JSON.stringify(upright));
    assert.equal(upright.scrolls, false);
    assert.match(await page.$eval('#turn', (p) => p.textContent), /^Gire el teléfono/);

    await page.setViewport(TURNED);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none', { timeout: WAIT_MS });
    const turned = await place();
    assert.deepEqual(turned.picture, [(844 - 520) / 2, 0, 520, 390]);
    assert.equal(turned.scrolls, false);
  });

  // Headless Chromium has no on-screen keyboard: the visual viewport is
  // made smaller by hand, as an opening keyboard makes it.
  test('upright, the picture stays whole in the part of the page an on-screen keyboard leaves in view', async () => {
    const page = await watchedPage(await browser.createBrowserContext());
    await page.setViewport(UPRIGHT);
    await page.evaluateOnNewDocument(() => {
      const view = Object.assign(new EventTarget(), { offsetLeft: 0, offsetTop: 0, width: 390, height: 844 });
      Object.defineProperty(window, 'visualViewport', { value: view, configurable: true });
    });
    await page.goto(url);
    await new Shots(page, out).take('keyboard_menu');
    await page.evaluate(() => {
      Object.assign(visualViewport, { offsetTop: 30, height: 400 });
      visualViewport.dispatchEvent(new Event('resize'));
    });
    const box = await canvasBox(page);
    assert.deepEqual([box.left, box.top, box.width, box.height], [0, 30 + (400 - 292.5) / 2, 390, 292.5]);
  });

  test('the page says what it is without JavaScript, and what the canvas shows', async () => {
    const page = await watchedPage(await browser.createBrowserContext());
    await page.setJavaScriptEnabled(false);
    await page.goto(url);
    const furniture = await page.evaluate(() => ({
      noscript: document.querySelector('noscript').textContent,
      description: document.querySelector('meta[name="description"]').content,
      role: document.getElementById('screen').getAttribute('role'),
      label: document.getElementById('screen').getAttribute('aria-label'),
      described: document.getElementById(document.getElementById('screen').getAttribute('aria-describedby')).textContent,
      turn: document.getElementById('turn').textContent,
    }));
    assert.match(furniture.noscript, /JavaScript/);
    assert.match(furniture.description, /buscaminas/);
    for (const [what, text] of Object.entries(furniture)) assertSpanish(text, what);
    // An application: a screen reader passes it the keys. Its name says them.
    assert.equal(furniture.role, 'application');
    for (const key of ['flechas', 'Intro', 'Espacio', 'Escape', 'F lee la fila', 'C la columna', 'V las vecinas',
      'T el contador', 'L toda la pantalla']) {
      assert.ok(furniture.label.includes(key), `the label names ${key}: ${furniture.label}`);
    }
    assert.equal(furniture.described, 'Pantalla de minas');
  });
});
