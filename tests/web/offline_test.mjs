// The page installed for playing offline: its service worker keeps the
// site after the first visit; with the server gone a reload plays and
// records a won game; once a new build is served, the next reload runs it,
// and the older build's cache is gone. A site of mixed builds is not kept.
//
// The environment is web_page_test.mjs's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { serveFolder, siteHandler } from '../../tools/serve_site.mjs';
import { launchBrowser } from './browser.mjs';
import { keys, readResults, Shots, sleep, storedFiles, WAIT_MS, watchedPage } from './page_helpers.mjs';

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
function newBuild(dir) {
  cpSync(site, dir, { recursive: true });
  const index = join(dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="minas-test-build" content="2">\n<title>'));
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
  const index = join(mixed, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="minas-test-build" content="3">\n<title>'));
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

test('a server that sends JavaScript as application/octet-stream: the page plays and says that offline play is off', async () => {
  const { server, port } = await serve(site, 0, { '.js': 'application/octet-stream' });
  try {
    const page = await watchedPage(await browser.createBrowserContext());
    await page.goto(`http://127.0.0.1:${port}/`);
    await new Shots(page, out).take('mime_menu');
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: WAIT_MS });
    assert.match(await page.$eval('#notice', (p) => p.textContent),
      /offline play is off: the server sends service_worker\.js as application\/octet-stream/);
    assert.equal(await page.$eval('#message', (p) => p.hidden), true);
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
