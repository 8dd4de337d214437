// Headless Chromium (or Firefox ESR) from Debian, driven by puppeteer-core,
// and the site on a local server: what every browser test starts from.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serveFolder } from '../../tools/serve_site.mjs';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
export const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

// Firefox as a touch screen, as its responsive design mode makes it: a
// coarse pointer and touch events. BiDi's viewport has no touch of its own.
const FIREFOX_TOUCH = { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1, 'dom.w3c_touch_events.enabled': 1 };

// Chromium, or Firefox ESR when MINAS_BROWSER is "firefox" (over WebDriver
// BiDi; run_web_tests.sh runs there only the tests that need none of
// Chromium's own DevTools calls), a touch screen when MINAS_TOUCH is set.
export async function launchBrowser() {
  if (process.env.MINAS_BROWSER === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true,
      defaultViewport: { width: 1280, height: 960 }, extraPrefsFirefox: process.env.MINAS_TOUCH ? FIREFOX_TOUCH : {} });
  }
  const profile = mkdtempSync(join(tmpdir(), 'minas-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox does not run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, args, defaultViewport: { width: 1280, height: 960 } });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export async function startSite(siteDir) {
  const server = await serveFolder(siteDir, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}
