// Measures the web page in headless Chromium (a script, not a test):
// the transfer size, navigation to the first menu frame, the renderer's idle
// CPU at the menu (with a pad connected too), at the player settings (the
// cursor blinks, then rests) and in a running game, and key to changed
// canvas.
//
//   node measure_web.mjs SITE
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, startSite } from './browser.mjs';
import { keys, sleep } from './page_helpers.mjs';
import { connectPad, installScriptedPad } from './scripted_pad.mjs';

const site = resolve(process.argv[2] || '');
const TICKS_PER_SECOND = 100;  // USER_HZ of /proc/PID/stat on Linux
const LOADS = 10;
const KEY_PRESSES = 200;
const IDLE_SECONDS = 20;
const BLINK_SECONDS = 9;

// Before the page's own scripts: the time of the first picture put on the
// canvas, and for each key the time from its event to the picture after it.
function instrument() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.measured = { firstFrame: null, keyTimes: [], latencies: [] };
  addEventListener('keydown', (event) => window.measured.keyTimes.push(event.timeStamp), true);
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    const now = performance.now();
    const m = window.measured;
    if (m.firstFrame === null) m.firstFrame = now;
    for (const t of m.keyTimes) m.latencies.push(now - t);
    m.keyTimes.length = 0;
  };
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// CPU ticks used so far by each process of `type` (--type=...) under the
// browser.
function processTicks(browserPid, type = 'renderer') {
  const processes = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const wanted = readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes(`--type=${type}`);
      processes.set(Number(entry), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), wanted });
    } catch {
      // gone meanwhile
    }
  }
  const descends = (pid) => {
    for (let p = pid; p > 1; p = processes.get(p)?.ppid ?? 0) if (p === browserPid) return true;
    return false;
  };
  const ticks = new Map();
  for (const [pid, info] of processes) if (info.wanted && descends(pid)) ticks.set(pid, info.ticks);
  return ticks;
}

// The renderer process of `page`: the one that works while the page keeps
// its thread busy for half a second. (Chromium keeps other renderers, for
// the next navigation, that do work of their own.)
async function pageRenderer(page, browserPid) {
  const before = processTicks(browserPid);
  await page.evaluate(() => {
    const end = performance.now() + 500;
    while (performance.now() < end);
  });
  const after = processTicks(browserPid);
  let busiest = null;
  for (const [pid, ticks] of after) {
    const used = ticks - (before.get(pid) ?? ticks);
    if (busiest === null || used > busiest.used) busiest = { pid, used };
  }
  if (!busiest || busiest.used < 25) throw new Error('the page\'s renderer process was not found');
  return busiest.pid;
}

// The page's renderer's CPU and the GPU process's (which composites each
// frame the page makes), in % of a core over `seconds`.
async function idleCpu(browserPid, rendererPid, seconds) {
  const gpu = () => [...processTicks(browserPid, 'gpu-process').values()].reduce((sum, t) => sum + t, 0);
  const before = { renderer: processTicks(browserPid).get(rendererPid), gpu: gpu() };
  await sleep(seconds * 1000);
  const share = (ticks) => (ticks / TICKS_PER_SECOND / seconds) * 100;
  return { renderer: share(processTicks(browserPid).get(rendererPid) - before.renderer), gpu: share(gpu() - before.gpu) };
}

const sizes = {};
// Every file of the site: what an installed copy fetches once.
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  sizes[name] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}

const { server, url } = await startSite(site);
const browser = await launchBrowser();
try {
  const firstFrames = [];
  for (let i = 0; i < LOADS; ++i) {
    // A new context each time: nothing cached, no storage yet.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await page.waitForFunction(() => window.measured.firstFrame !== null);
    firstFrames.push(await page.evaluate(() => window.measured.firstFrame));
    await context.close();
  }

  // Idle CPU in a browser of its own, whose one tab is the game.
  const quiet = await launchBrowser();
  let cpuMenu;
  let cpuBlink;
  let cpuRest;
  let cpuGame;
  try {
    const [tab] = await quiet.pages();
    await tab.goto(url);
    await sleep(2000);
    const pid = quiet.process().pid;
    const renderer = await pageRenderer(tab, pid);
    await sleep(1000);
    cpuMenu = await idleCpu(pid, renderer, IDLE_SECONDS);
    // The player settings: the name's cursor blinks for ten seconds, then
    // rests lit while no key comes.
    await keys(tab, '1');
    await sleep(500);
    cpuBlink = await idleCpu(pid, renderer, BLINK_SECONDS);
    await sleep(11000 - 500 - BLINK_SECONDS * 1000);
    cpuRest = await idleCpu(pid, renderer, IDLE_SECONDS);
    await keys(tab, 'Enter', '0', 'Enter', '4');
    await sleep(1000);
    cpuGame = await idleCpu(pid, renderer, IDLE_SECONDS);
  } finally {
    await quiet.close();
  }
  // The same menu with a pad connected (a scripted one), which the page
  // reads every 16 ms.
  const padded = await launchBrowser();
  let cpuPad;
  try {
    const [tab] = await padded.pages();
    await installScriptedPad(tab);
    await tab.goto(url);
    await sleep(2000);
    const pid = padded.process().pid;
    const renderer = await pageRenderer(tab, pid);
    await connectPad(tab, 'x');
    await sleep(1000);
    cpuPad = await idleCpu(pid, renderer, IDLE_SECONDS);
  } finally {
    await padded.close();
  }

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url);
  await page.waitForFunction(() => window.measured.firstFrame !== null);
  await keys(page, '4');
  await sleep(1000);

  await page.evaluate(() => { window.measured.latencies.length = 0; });
  const moves = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
  for (let i = 0; i < KEY_PRESSES; ++i) {
    await keys(page, moves[Math.floor(i / 10) % 4]);
    await sleep(30);
  }
  await sleep(200);
  const latencies = await page.evaluate(() => window.measured.latencies);
  const frameMs = await page.evaluate(() => new Promise((done) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length < 61) requestAnimationFrame(step);
      else done((times[60] - times[0]) / 60);
    };
    requestAnimationFrame(step);
  }));

  const total = Object.values(sizes).reduce((sum, s) => sum + s.gzip, 0);
  console.log('transfer size (gzip -9):');
  for (const [name, s] of Object.entries(sizes)) console.log(`  ${name}: ${s.raw} B, ${s.gzip} B compressed`);
  console.log(`  total: ${total} B = ${(total / 1024).toFixed(1)} KiB`);
  console.log(`navigation to first menu frame over ${LOADS} loads: median ${percentile(firstFrames, 50).toFixed(0)} ms,` +
    ` max ${Math.max(...firstFrames).toFixed(0)} ms`);
  const cpu = (c) => `${c.renderer.toFixed(2)} % (GPU process ${c.gpu.toFixed(2)} %)`;
  console.log(`CPU of the page's renderer process over ${IDLE_SECONDS} s: menu ${cpu(cpuMenu)},` +
    ` menu with a pad connected ${cpu(cpuPad)},` +
    ` the cursor at rest ${cpu(cpuRest)}, running game ${cpu(cpuGame)};` +
    ` over the ${BLINK_SECONDS} s the cursor blinks: ${cpu(cpuBlink)}`);
  console.log(`key to changed canvas over ${latencies.length} cursor keys: median ${percentile(latencies, 50).toFixed(2)} ms,` +
    ` p99 ${percentile(latencies, 99).toFixed(2)} ms, max ${Math.max(...latencies).toFixed(2)} ms` +
    ` (one animation frame: ${frameMs.toFixed(1)} ms)`);
} finally {
  await browser.close();
  server.close();
}
