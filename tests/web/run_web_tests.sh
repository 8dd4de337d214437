#!/usr/bin/env bash
# The browser tests of the web page: installs the test's npm packages
# (puppeteer-core only; the browsers are Debian's chromium and, for the
# tests that need no Chromium DevTools calls, firefox-esr) and runs them.
#
#   run_web_tests.sh SITE E2E_REFERENCE E2E_RESULTS OUTPUT_DIR [SCREENSHOT]
set -euo pipefail
if [ $# -lt 4 ] || [ $# -gt 5 ]; then
  echo "usage: $0 SITE E2E_REFERENCE E2E_RESULTS OUTPUT_DIR [SCREENSHOT]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
MINAS_SITE=$(realpath "$1") MINAS_E2E_REFERENCE=$(realpath "$2") MINAS_E2E_RESULTS=$(realpath "$3")
MINAS_WEB_OUT=$(realpath -m "$4")
export MINAS_SITE MINAS_E2E_REFERENCE MINAS_E2E_RESULTS MINAS_WEB_OUT
if [ $# -eq 5 ]; then
  MINAS_SCREENSHOT=$(realpath -m "$5")
  export MINAS_SCREENSHOT
fi
# 77: skipped, as ctest counts it.
[ -x /usr/bin/chromium ] || { echo "SKIPPED: /usr/bin/chromium is missing (package chromium)" >&2; exit 77; }
cd "$here"
# puppeteer-core downloads no browser of its own.
npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 web_page_test.mjs phone_test.mjs offline_test.mjs blind_test.mjs pad_test.mjs
# Firefox ESR too, where it has what a test needs (no Chromium DevTools
# calls): the worker's cache and downloads, a first visit that cannot start,
# the best times of another tab, the cursor's blink.
if [ -x "${FIREFOX:-/usr/bin/firefox-esr}" ]; then
  MINAS_BROWSER=firefox MINAS_WEB_OUT="$MINAS_WEB_OUT/firefox" node --test --test-concurrency=1 \
    --test-name-pattern='first visit|best times as another|blink puts|blink rests|damaged file in the worker|octet-stream' \
    web_page_test.mjs offline_test.mjs
  # And as a phone's browser, where a tap is all it takes: the zoomed board
  # and its strip, the options' bands and their targets.
  MINAS_BROWSER=firefox MINAS_TOUCH=1 MINAS_WEB_OUT="$MINAS_WEB_OUT/firefox_touch" node --test --test-concurrency=1 \
    --test-name-pattern='fills the screen|strip shows|option.s band|thumb can hit|bands are tall enough' phone_test.mjs
fi
