#!/usr/bin/env bash
# The game as a web page.
#
#   bash tools/web.sh build    builds the site into build-web/site/
#   bash tools/web.sh serve    builds it, then serves it on 127.0.0.1
#                              (PORT, default 8613) until stopped
#   bash tools/web.sh test     builds it and runs the browser tests in
#                              headless Chromium (tests/web/)
#   bash tools/web.sh test-with E2E_REFERENCE E2E_RESULTS
#                              the same with those helpers of a native
#                              build (ctest's web_page); exit code 77, a
#                              skip, when Emscripten or Chromium is missing
#   bash tools/web.sh orca     builds it and plays it by ear: Orca reads
#                              it in Firefox ESR (tests/e2e/run_orca_page.sh);
#                              77, a skip, when a tool is missing
#   bash tools/web.sh screenshot   the same, saving the page in a game as
#                              docs/screenshots/web.png
#   bash tools/web.sh measure  builds it and measures it in headless
#                              Chromium (docs/performance.md)
#   bash tools/web.sh fingers  builds it and wins a 40-mine game by finger
#                              on emulated phones and a tablet, counting its
#                              taps and pans (tests/web/finger_game.mjs)
#
# The site is static: its folder (the page, the module, the icons, the
# manifest and the service worker) can be copied to any web server as it is.
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 3 "$@"

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-web"  # the web preset's

# build_site [MISSING_CODE]: the exit code when Emscripten is missing.
build_site() {
  command -v em-config >/dev/null || {
    echo "web.sh: Emscripten is missing (package emscripten; tools/setup.sh installs it)" >&2
    exit "${1:-1}"
  }
  # The preset points Emscripten at Debian's node-acorn (NODE_PATH), which
  # it needs when the node on the PATH is not Debian's own.
  (cd "$root" && cmake --preset web >/dev/null && cmake --build --preset web -j "${MINAS_JOBS:-8}")
  echo "site: $build/site"
}

# The browser tests compare the page with the headless display's pictures
# and read MINAS.DAT back with the native helpers of the end-to-end test.
browser_tests() {
  local native="$root/build"  # the default preset's
  (cd "$root" && cmake --preset default >/dev/null &&
    cmake --build --preset default -j "${MINAS_JOBS:-8}" --target e2e_reference e2e_results)
  run_browser_tests "$native/tests/e2e/e2e_reference" "$native/tests/e2e/e2e_results" "$@"
}

run_browser_tests() {
  bash "$root/tests/web/run_web_tests.sh" "$build/site" "$1" "$2" "$build/test_out" "${@:3}"
}

case "${1:-build}" in
  build)
    build_site
    ;;
  serve)
    build_site
    exec node "$root/tools/serve_site.mjs" "$build/site" "${PORT:-8613}"
    ;;
  test)
    build_site
    browser_tests
    ;;
  test-with)
    [ $# -eq 3 ] || { echo "usage: $0 test-with E2E_REFERENCE E2E_RESULTS" >&2; exit 2; }
    [ -x /usr/bin/chromium ] || { echo "SKIPPED: /usr/bin/chromium is missing (package chromium)" >&2; exit 77; }
    build_site 77
    run_browser_tests "$2" "$3"
    ;;
  orca)
    build_site 77
    bash "$root/tests/e2e/run_orca_page.sh" "$build/site" "$build/orca_out"
    ;;
  screenshot)
    build_site
    browser_tests "$root/docs/screenshots/web.png"
    ;;
  measure)
    build_site
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error && node measure_web.mjs "$build/site")
    ;;
  fingers)
    build_site
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error && node finger_game.mjs "$build/site")
    ;;
  *)
    echo "usage: $0 [build|serve|test|test-with|orca|screenshot|measure|fingers]" >&2
    exit 2
    ;;
esac
