// What the browser tests do with a page of the game: send keys as a player
// types them, wait for a settled picture on the canvas and keep it, compare
// pictures pixel for pixel, and read the game's files out of IndexedDB.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// How long a wait on the page's state may take before the test fails: a
// bound for a loaded machine, not a pace, since each wait ends as soon as
// what it waits for is there.
export const WAIT_MS = 30000;

// A character that no US keyboard has (é): a keydown with that key, as a
// Spanish keyboard sends it, from the physical key `code` when one is
// given ("Digit2": the key marked 2, where a French keyboard types é).
// puppeteer's own type() would insert it as text without any key event.
export async function typeCharacter(page, character, code = '') {
  const session = await page.createCDPSession();
  await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, code, text: character });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character, code });
  await session.detach();
}

// Sends keys one after another: names as puppeteer knows them ("Enter",
// "ArrowLeft", "Space"), other strings typed character by character.
export async function keys(page, ...names) {
  for (const name of names) {
    if (/^(Enter|Escape|Backspace|Tab|Space|Arrow(Up|Down|Left|Right)|F\d+|Home|End|Page(Up|Down)|Insert|Delete)$/.test(name)) {
      await page.keyboard.press(name === 'Space' ? ' ' : name);
      continue;
    }
    for (const character of name) {
      if (character.charCodeAt(0) < 128) await page.keyboard.press(character);
      else await typeCharacter(page, character);
    }
  }
}

// The canvas as a hash of its pixels and as a PNG, read at the same moment.
function readCanvas() {
  const canvas = document.getElementById('screen');
  const pixels = new Uint32Array(
    canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer);
  let hash = 2166136261;
  for (let i = 0; i < pixels.length; ++i) hash = Math.imul(hash ^ pixels[i], 16777619);
  // A canvas the game has not drawn on yet is no picture of it.
  const drawn = typeof minasPage === 'object' && minasPage.started();
  return { hash: `${canvas.width}x${canvas.height}:${hash >>> 0}`, png: canvas.toDataURL('image/png'), drawn };
}

// Keeps the pictures of one page: each shot waits until the canvas shows a
// picture of the game's, other than the last one kept, that stays the same
// over two reads 100 ms apart, and saves it as DIR/NAME.png.
export class Shots {
  constructor(page, dir) {
    this.page = page;
    this.dir = dir;
    this.last = null;
  }

  // After a reload the first picture counts even when it is the last one.
  forget() {
    this.last = null;
  }

  async take(name) {
    const deadline = Date.now() + WAIT_MS;
    let previous = null;
    for (;;) {
      const now = await this.page.evaluate(readCanvas);
      if (now.drawn && previous && now.hash === previous.hash && now.hash !== this.last) {
        this.last = now.hash;
        const path = join(this.dir, `${name}.png`);
        writeFileSync(path, Buffer.from(now.png.split(',')[1], 'base64'));
        return path;
      }
      if (Date.now() > deadline) throw new Error(`no new settled picture for '${name}' within ${WAIT_MS / 1000} s`);
      previous = now;
      await sleep(100);
    }
  }
}

// How many pixels of two PNG files differ (their colours, not their
// encoding), or -1 when their sizes differ. Decoded by the browser itself.
export async function differingPixels(page, pathA, pathB) {
  const a = readFileSync(pathA).toString('base64');
  const b = readFileSync(pathB).toString('base64');
  return page.evaluate(async (a, b) => {
    async function decode(base64) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    }
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) return -1;
    let count = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2]) ++count;
    }
    return count;
  }, a, b);
}

// The shot at `shotPath` must equal one of the pictures named (in
// `referenceDir`).
export async function assertEqualsOneOf(page, shotPath, referenceDir, references) {
  const counts = [];
  for (const reference of references) {
    counts.push(await differingPixels(page, shotPath, join(referenceDir, `${reference}.png`)));
  }
  assert.ok(counts.includes(0),
    `${shotPath} differs from the headless ${references.join(' / ')} (${counts.join(', ')} pixels; -1: size)`);
}

// The headless display's pictures of the steps at `stepsPath`, saved in
// `referenceDir` (a new folder), its won games taking `gameSeconds`. The run
// keeps its MINAS.DAT in a scratch folder: its records, as e2e_results reads
// them, are returned.
export function headlessPictures(tools, stepsPath, referenceDir, gameSeconds = []) {
  mkdirSync(referenceDir);
  const runDir = mkdtempSync(join(tmpdir(), 'minas-web-reference-'));
  try {
    execFileSync(tools.reference, [stepsPath, referenceDir, ...gameSeconds.map(String)], { cwd: runDir, stdio: 'inherit' });
    return execFileSync(tools.results, { cwd: runDir, encoding: 'utf8' }).trim().split('\n');
  } finally {
    rmSync(runDir, { recursive: true, force: true });
  }
}

// A page whose uncaught errors are kept in page.problems.
export async function watchedPage(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.problems = problems;
  return page;
}

// The game's files as the page stored them: { NAME: { contents, mtime } }.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('minas');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains('files')) {
        database.close();
        resolve({});
        return;
      }
      const store = database.transaction('files').objectStore('files');
      const names = store.getAllKeys();
      const files = store.getAll();
      files.onsuccess = () => {
        const result = {};
        names.result.forEach((name, i) => {
          // Files only: the page keeps a number of its own beside them.
          if (typeof name !== 'string') return;
          result[name] = { contents: Array.from(files.result[i].contents), mtime: files.result[i].mtime };
        });
        database.close();
        resolve(result);
      };
    };
  }));
}

// The stored files once `holds(files)` is true: a store the game started
// commits a moment after the screen that follows it is drawn. Fails after
// `ms` with what was stored then.
export async function storedOnce(page, holds, ms = WAIT_MS) {
  const deadline = Date.now() + ms;
  for (;;) {
    const files = await storedFiles(page);
    if (holds(files)) return files;
    if (Date.now() > deadline) throw new Error(`the storage never held what was waited for: ${Object.keys(files).join(', ')}`);
    await sleep(50);
  }
}

// Puts a file into the page's storage, as a damaged disk might leave it.
export function storeFile(page, name, bytes, mtime) {
  return page.evaluate((name, bytes, mtime) => new Promise((resolve, reject) => {
    const request = indexedDB.open('minas');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put({ contents: new Uint8Array(bytes), mtime }, name);
      transaction.oncomplete = () => {
        request.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), name, bytes, mtime);
}

// MINAS.DAT as stored, read back on disk with its stamp by the game's own
// results code (e2e_results): one line per record.
export function readResults(file, resultsTool) {
  const dir = mkdtempSync(join(tmpdir(), 'minas-web-results-'));
  try {
    const path = join(dir, 'MINAS.DAT');
    writeFileSync(path, Buffer.from(file.contents));
    utimesSync(path, new Date(file.mtime), new Date(file.mtime));
    return execFileSync(resultsTool, { cwd: dir, encoding: 'utf8' }).trim().split('\n');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A name as e2e_results prints it: its stored length (names are padded to
// 15 characters), then its 15 bytes in hex.
export function recordedName(cp437Bytes) {
  const padded = [...cp437Bytes, ...Array(15 - cp437Bytes.length).fill(0x20)];
  return `15 ${padded.map((b) => b.toString(16).padStart(2, '0')).join('')}`;
}

// The X key names of the end-to-end steps, as the page's keys.
const STEP_KEYS = { Return: 'Enter', space: 'Space', Escape: 'Escape', Left: 'ArrowLeft', Right: 'ArrowRight',
  Up: 'ArrowUp', Down: 'ArrowDown' };

// The end-to-end steps (tests/e2e/e2e_steps.txt) as a list: { kind: 'keys',
// keys }, { kind: 'shot', name, height, references }, { kind: 'move', x, y,
// height }, { kind: 'click', button }, { kind: 'clock' }, { kind: 'end' }.
export function readSteps(path) {
  const steps = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const [step, ...words] = line.trim().split(/\s+/);
    if (!step || step.startsWith('#')) continue;
    if (step === 'key') {
      steps.push({ kind: 'keys', keys: words.map((w) => STEP_KEYS[w] ?? (/^\d$/.test(w) ? w : null)) });
      if (steps.at(-1).keys.includes(null)) throw new Error(`unknown key in the step: ${line}`);
    } else if (step === 'type') {
      steps.push({ kind: 'keys', keys: [line.trim().slice('type '.length)] });
    } else if (step === 'shot') {
      steps.push({ kind: 'shot', name: words[0], height: Number(words[1]), references: words.slice(2) });
    } else if (step === 'move') {
      steps.push({ kind: 'move', x: Number(words[0]), y: Number(words[1]), height: Number(words[2] ?? 480) });
    } else if (step === 'click') {
      if (words[0] !== '1' && words[0] !== '3') throw new Error(`unknown button in the step: ${line}`);
      steps.push({ kind: 'click', button: words[0] === '1' ? 'left' : 'right' });
    } else if (step === 'clock' || step === 'end') {
      steps.push({ kind: step });
    } else {
      throw new Error(`bad step: ${line}`);
    }
  }
  return steps;
}

// Moves the mouse to the middle of the page pixels that show pixel (x, y)
// of the 640 x `height` picture on the canvas.
export async function moveMouse(page, x, y, height) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await page.mouse.move(box.left + ((x + 0.5) * box.width) / 640, box.top + ((y + 0.5) * box.height) / height);
}

export async function click(page, button) {
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

// Words of English sentences that no Spanish sentence of the page has: a
// text the page shows (a failure, a notice, a wait) must have none.
const ENGLISH = /\b(the|could|not|game|start|reload|page|server|nothing|within|waiting|storage|browser|offline|play|is|off|sends|and|only|from|runtime|cannot|open|write|site|damaged|fetched|loading|of|tap|key|press|close|denied|permission)\b/i;
export function assertSpanish(text, what = 'the text') {
  assert.equal(typeof text, 'string', `${what} is shown`);
  const found = text.match(ENGLISH);
  assert.equal(found, null, `${what} is in English ("${found?.[0]}"): ${text}`);
}
