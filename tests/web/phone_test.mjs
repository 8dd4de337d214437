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
import { assertEqualsOneOf, headlessPictures, keys, Shots, sleep, watchedPage } from './page_helpers.mjs';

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
  }, { timeout: 15000 }, mode);
}

// An accented letter as an input method builds it: a composition, then its
// commit.
async function compose(page, text) {
  const session = await page.createCDPSession();
  await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
  await session.send('Input.insertText', { text });
  await session.detach();
}

const label = (page) => page.evaluate(() => document.getElementById('screen').getAttribute('aria-label'));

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
      assert.equal((await typingField(page)).value, '', 'the field never keeps what was typed');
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
      await page.waitForFunction(() => document.activeElement !== document.getElementById('typing'), { timeout: 5000 });
      assert.deepEqual(page.problems, []);
    });
  }

  test('turned, a game with mines played zoomed in: a long press marks the cell under the finger, a tap uncovers it, the view follows the arrow, a double tap shows the whole picture', async () => {
    const page = await phonePage(TURNED);
    const dir = join(out, 'zoomed');
    mkdirSync(dir);
    const shots = new Shots(page, dir);
    await shots.take('menu');
    await keys(page, '1', 'Ana', 'Enter', '10', 'Enter', '4');
    await shots.take('game');

    // Two fingers spread apart around cell (5, 3): the picture grows about
    // them, crisp.
    const centre = await pagePlace(page, 108, 100, 480);
    const session = await page.createCDPSession();
    await session.send('Input.synthesizePinchGesture',
      { x: centre.x, y: centre.y, scaleFactor: 4, relativeSpeed: 400, gestureSourceType: 'touch' });
    await session.detach();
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
    await sleep(300);
    const arrow = await pagePlace(page, 23 + 16 * 25 + 8, 39 + 16 * 3 + 8, 480);
    assert.ok(arrow.x > zoomed.stage.left && arrow.x < zoomed.stage.right, `cell (25, 3) at ${arrow.x} is in view`);
    await keys(page, ...Array(17).fill('ArrowLeft'));
    await sleep(300);

    // A tap on cell (8, 3) uncovers it: it no longer looks covered, and
    // the marked cell still does.
    await tapPicture(page, 23 + 16 * 8 + 8, 39 + 16 * 3 + 8, 480);
    const tapped = await shots.take('zoomed_tapped');
    assert.notDeepEqual(await cellPixels(page, tapped, 8, 3), await cellPixels(page, marked, 8, 3));
    assert.deepEqual(await cellPixels(page, tapped, 5, 3), await cellPixels(page, marked, 5, 3), 'the mark stays');

    // A double tap: the whole picture again.
    const here = await pagePlace(page, 23 + 16 * 8 + 8, 39 + 16 * 3 + 8, 480);
    await page.touchscreen.tap(here.x, here.y);
    await page.touchscreen.tap(here.x, here.y);
    await page.waitForFunction(() => document.getElementById('screen').style.transform === '', { timeout: 5000 });
    assert.deepEqual(page.problems, []);
  });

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
    await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none', { timeout: 5000 });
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
    }));
    assert.match(furniture.noscript, /JavaScript/);
    assert.match(furniture.description, /buscaminas/);
    assert.equal(furniture.role, 'img');
    assert.equal(furniture.label, 'Pantalla de minas');
  });
});
