// The page installed for playing offline: its service worker keeps the
// site after the first visit; with the server gone a reload plays and
// records a won game; once a new build is served, the next reload runs it,
// and the older build's cache is gone. A site of mixed builds is not kept.
//
// The environment is web_page_test.mjs's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { serveFolder, siteHandler } from '../../tools/serve_site.mjs';
import { launchBrowser } from './browser.mjs';
import { get } from 'node:http';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { assertSpanish, keys, readResults, Shots, sleep, storedFiles, WAIT_MS, watchedPage } from './page_helpers.mjs';

const env = (name) => resolve(process.env[name] ?? assert.fail(`${name} is not set (see web_page_test.mjs)`));
const site = env('MINAS_SITE');
const resultsTool = env('MINAS_E2E_RESULTS');
const out = join(env('MINAS_WEB_OUT'), 'offline');
const WORKER_SCRIPT = fileURLToPath(new URL('../../cmake/service_worker.cmake', import.meta.url));
const WORKER_TEMPLATE = fileURLToPath(new URL('../../src/platform/web/page/service_worker.js', import.meta.url));

let browser;
let folder;

before(async () => {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  browser = await launchBrowser();
  folder = mkdtempSync(join(tmpdir(), 'minas-web-offline-'));
});

after(async () => {
  await browser?.close();
  rmSync(folder, { recursive: true, force: true });
});

// The server can go away and come back at the same address: the worker
// belongs to its origin. `served` lists each answer: its path and status.
async function serve(dir, port = 0, types = {}) {
  const served = [];
  const handler = siteHandler(dir, types);
  const server = await serveFolder(dir, port, (request, response) => {
    response.on('finish', () => served.push([new URL(request.url, 'http://localhost').pathname, response.statusCode]));
    handler(request, response);
  });
  return { server, port: server.address().port, served };
}

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: WAIT_MS });

function stop(server) {
  server.closeAllConnections();
  return new Promise((done) => server.close(done));
}

// A copy of the site as another build makes it: one file changed, and
// the worker written again for it as the build writes it.
// The site's page marked as another build's; its compressed copies, the
// old page's, go.
function markPage(dir, build) {
  const index = join(dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', `<meta name="minas-test-build" content="${build}">\n<title>`));
  for (const suffix of ['.gz', '.br']) rmSync(index + suffix, { force: true });
}

function newBuild(dir) {
  cpSync(site, dir, { recursive: true });
  markPage(dir, 2);
  for (const suffix of ['.gz', '.br']) rmSync(join(dir, 'service_worker.js' + suffix), { force: true });
  const files = [...readFileSync(join(site, 'service_worker.js'), 'utf8').matchAll(/\["([^"]+)", "[0-9a-f]{64}"\]/g)]
    .map((m) => m[1]);
  assert.ok(files.includes('minas.wasm') && files.includes('index.html'), files.join(' '));
  execFileSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${WORKER_TEMPLATE}`, `-DFILES=${files.join(';')}`, '-P',
    WORKER_SCRIPT]);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const isNewBuild = (page) => page.evaluate(() => document.querySelector('meta[name="minas-test-build"]') !== null);

// Keys as the end-to-end steps give them: a won game with 0 mines, and the
// Enter that records it.
async function winAGame(page, shots) {
  await keys(page, '4', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Space', 'ArrowLeft', 'Enter');
  await shots.take('offline_game_won');
  await keys(page, 'Enter');
  await shots.take('offline_menu_after_game');
}

test('once visited, the page is installable and plays offline, and a new build served runs at the next reload', async () => {
  const first = join(folder, 'first');
  cpSync(site, first, { recursive: true });
  let { server, port } = await serve(first);
  const page = await watchedPage(await browser.createBrowserContext());
  const shots = new Shots(page, out);
  await page.goto(`http://127.0.0.1:${port}/`);
  await shots.take('offline_menu_first');
  await controlled(page);
  await page.waitForSelector('link[rel="manifest"]', { timeout: 15000 });
  const firstCaches = await cacheNames(page);
  assert.equal(firstCaches.length, 1, firstCaches.join(' '));
  // Chromium finds the page installable (its manifest, icons and worker),
  // but for the test's own browser context, which is a private one.
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  assert.deepEqual((await session.send('Page.getAppManifest')).errors, []);
  await session.detach();

  // The server is gone: nothing is fetched any more.
  await stop(server);
  assert.equal(await page.evaluate(() => fetch('no-such-file').then(() => 'fetched', () => 'failed')), 'failed');
  await page.reload();
  shots.forget();
  await shots.take('offline_menu');
  await winAGame(page, shots);
  const records = readResults((await storedFiles(page))['MINAS.DAT'], resultsTool);
  assert.equal(records.length, 2, records.join('\n'));

  // A new build at the same address: the reload still runs the build it
  // has, whose worker lets the new one take over; the next reload runs
  // the new build, with the results as they were.
  const second = join(folder, 'second');
  newBuild(second);
  ({ server } = await serve(second, port));
  try {
    await page.reload();
    shots.forget();
    await shots.take('offline_menu_old_build');
    assert.equal(await isNewBuild(page), false);
    const deadline = Date.now() + 15000;
    for (let names = []; names.length !== 1 || names[0] === firstCaches[0]; names = await cacheNames(page)) {
      assert.ok(Date.now() < deadline, `the new build's worker did not take over: ${names.join(' ')}`);
      await sleep(100);
    }
    await page.reload();
    shots.forget();
    await shots.take('offline_menu_new_build');
    assert.equal(await isNewBuild(page), true);
    assert.equal(readResults((await storedFiles(page))['MINAS.DAT'], resultsTool).length, 2);
    assert.deepEqual(page.problems, []);
  } finally {
    await stop(server);
  }
});

test('a site whose files are not all of one build (a copy half done) is not kept, and plays all the same', async () => {
  const mixed = join(folder, 'mixed');
  cpSync(site, mixed, { recursive: true });
  markPage(mixed, 3);
  const { server, port } = await serve(mixed);
  try {
    const page = await watchedPage(await browser.createBrowserContext());
    await page.goto(`http://127.0.0.1:${port}/`);
    await new Shots(page, out).take('mixed_menu');
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.register('service_worker.js');
      const worker = registration.installing || registration.waiting || registration.active;
      const settled = () => worker.state === 'activated' || worker.state === 'redundant';
      if (!settled()) await new Promise((done) => worker.addEventListener('statechange', () => settled() && done()));
      return worker.state;
    });
    assert.equal(state, 'redundant');
    assert.deepEqual(await cacheNames(page), []);
    assert.deepEqual(page.problems, []);
  } finally {
    await stop(server);
  }
});

test('a first visit downloads each file of the site once, the page itself once', async () => {
  const { server, port, served } = await serve(site);
  try {
    const page = await watchedPage(await browser.createBrowserContext());
    await page.goto(`http://127.0.0.1:${port}/`);
    await new Shots(page, out).take('once_menu');
    await controlled(page);
    const downloads = served.filter(([, status]) => status === 200).map(([path]) => (path === '/' ? '/index.html' : path));
    const files = [...readFileSync(join(site, 'service_worker.js'), 'utf8').matchAll(/\["([^"]+)", "[0-9a-f]{64}"\]/g)]
      .map((m) => `/${m[1]}`);
    for (const file of files) assert.equal(downloads.filter((path) => path === file).length, 1, `${file}: ${JSON.stringify(served)}`);
    assert.deepEqual(page.problems, []);
  } finally {
    await stop(server);
  }
});

test('a server that sends JavaScript as application/octet-stream: the page plays, says in Spanish beside the picture that offline play is off, puts that away at a key, and offers no manifest', async () => {
  const { server, port } = await serve(site, 0, { '.js': 'application/octet-stream' });
  try {
    const page = await watchedPage(await browser.createBrowserContext());
    await page.goto(`http://127.0.0.1:${port}/`);
    const shots = new Shots(page, out);
    await shots.take('mime_menu');
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: WAIT_MS });
    const notice = await page.$eval('#notice', (p) => p.textContent);
    assert.match(notice, /sin conexión.*service_worker\.js.*application\/octet-stream/);
    assert.match(notice, /tecla/);
    assertSpanish(notice, 'the notice');
    assert.equal(await page.$eval('#message', (p) => p.hidden), true);
    // Nothing of the picture is under the notice.
    const boxes = await page.evaluate(() => [document.getElementById('notice'), document.getElementById('screen')]
      .map((e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }));
    const [n, c] = boxes;
    assert.ok(n[2] <= c[0] || c[2] <= n[0] || n[3] <= c[1] || c[3] <= n[1], `the notice covers the picture: ${JSON.stringify(boxes)}`);
    assert.equal(await page.$('link[rel="manifest"]'), null, 'a page that cannot play offline offers its manifest');
    // A key puts the notice away (that key is the notice's), and the game
    // has the next.
    await keys(page, '3');
    await page.waitForFunction(() => document.getElementById('notice').hidden, { timeout: 5000 });
    await keys(page, '3');
    await shots.take('mime_help');
    assert.deepEqual(page.problems, []);
  } finally {
    await stop(server);
  }
});

// Each file as the server sends it to a browser that asks for brotli, for
// gzip, or for neither: its bytes once decoded, the encoding said.
test('the server sends each file of the site compressed when asked, and the same bytes', async () => {
  const { server, port } = await serve(site);
  try {
    const files = [...readFileSync(join(site, 'service_worker.js'), 'utf8').matchAll(/\["([^"]+)", "[0-9a-f]{64}"\]/g)]
      .map((m) => m[1]).concat('service_worker.js');
    const fetchRaw = (name, accept) => new Promise((done, fail) => {
      get({ port, host: '127.0.0.1', path: `/${name}`, headers: accept ? { 'Accept-Encoding': accept } : {} }, (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => done({ headers: response.headers, body: Buffer.concat(chunks) }));
      }).on('error', fail);
    });
    // What the build compressed (not minas.png, which gzip does not make
    // smaller) is sent compressed; the module and its script always are.
    const has = (name, suffix) => existsSync(join(site, name + suffix));
    assert.ok(['minas.js', 'minas.wasm', 'index.html'].every((name) => has(name, '.gz')));
    const CASES = [
      ['br;q=1, gzip;q=0.5', (name) => (has(name, '.br') ? 'br' : has(name, '.gz') ? 'gzip' : undefined)],
      ['gzip, deflate', (name) => (has(name, '.gz') ? 'gzip' : undefined)],
      [null, () => undefined],
      ['gzip;q=0, identity', () => undefined],
    ];
    const DECODE = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b };
    for (const name of files) {
      for (const [accept, expected] of CASES) {
        const { headers, body } = await fetchRaw(name, accept);
        assert.equal(headers['content-encoding'], expected(name), `${name} for ${accept}`);
        assert.match(headers.vary ?? '', /Accept-Encoding/i, name);
        assert.ok(DECODE[expected(name)](body).equals(readFileSync(join(site, name))), `${name} for ${accept}`);
      }
    }
  } finally {
    await stop(server);
  }
});

test('a first visit transfers at most 90 KB', async (t) => {
  const { server, port } = await serve(site);
  const sockets = [];
  server.on('connection', (socket) => sockets.push(socket));
  try {
    const page = await watchedPage(await browser.createBrowserContext());
    await page.goto(`http://127.0.0.1:${port}/`);
    await new Shots(page, out).take('transfer_menu');
    await controlled(page);
    const sent = sockets.reduce((sum, socket) => sum + socket.bytesWritten, 0);
    t.diagnostic(`first visit: ${sent} bytes sent`);
    assert.ok(sent <= 90000, `${sent} bytes sent`);
    assert.deepEqual(page.problems, []);
  } finally {
    await stop(server);
  }
});

// The worker's copies of the module, random and cut short, as a full disk
// or a broken browser might leave them: the next reload plays, and the
// copies are the build's again.
test('a damaged file in the worker\'s cache is dropped and fetched again at the next load', async () => {
  const { server, port } = await serve(site);
  try {
    const page = await watchedPage(await browser.createBrowserContext());
    const shots = new Shots(page, out);
    await page.goto(`http://127.0.0.1:${port}/`);
    await shots.take('damaged_cache_menu');
    await controlled(page);
    await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      const wasm = await (await cache.match('minas.wasm')).arrayBuffer();
      const js = await (await cache.match('minas.js')).text();
      await cache.put('minas.wasm', new Response(crypto.getRandomValues(new Uint8Array(wasm.byteLength / 4)),
        { headers: { 'Content-Type': 'application/wasm' } }));
      await cache.put('minas.js', new Response(js.slice(0, js.length / 2), { headers: { 'Content-Type': 'text/javascript' } }));
    });
    await page.reload();
    shots.forget();
    await shots.take('damaged_cache_reloaded');
    await keys(page, '3');
    await shots.take('damaged_cache_help');
    assert.equal(await page.$eval('#message', (p) => p.hidden), true);
    const kept = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      const sums = {};
      for (const name of ['minas.wasm', 'minas.js']) {
        const bytes = await (await cache.match(name)).arrayBuffer();
        sums[name] = Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (b) => b.toString(16).padStart(2, '0')).join('');
      }
      return sums;
    });
    for (const name of ['minas.wasm', 'minas.js']) {
      assert.equal(kept[name], createHash('sha256').update(readFileSync(join(site, name))).digest('hex'), name);
    }
    assert.deepEqual(page.problems, []);
  } finally {
    await stop(server);
  }
});
