// Headless Chromium (or Firefox ESR) from Debian, driven by puppeteer-core,
// and the site on a local server: what every browser test starts from.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serveFolder } from '../../tools/serve_site.mjs';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
export const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';

// Chromium, or Firefox ESR when MINAS_BROWSER is "firefox" (over WebDriver
// BiDi; run_web_tests.sh runs there only the tests that need none of
// Chromium's own DevTools calls).
export async function launchBrowser() {
  if (process.env.MINAS_BROWSER === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true,
      defaultViewport: { width: 1280, height: 960 } });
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
