#!/usr/bin/env bash
# The page with a real screen reader: Orca reads Firefox ESR showing the
# site, on a desktop session of the test's own under Xvfb, and speaks
# through speech-dispatcher into a log (speech_session.sh). A player who
# only hears (by_ear.mjs) presses real X keys and plays from what was said.
# Orca's debug output holds what a braille display would have shown; a
# listener on the accessibility bus (live_news.py) notes what the page
# handed its live regions.
#
#   run_orca_page.sh SITE OUTPUT_DIR
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 SITE OUTPUT_DIR" >&2
  exit 2
fi
site=$(realpath "$1")
here="$(cd "$(dirname "$0")" && pwd)"
out=$(realpath -m "$2")

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
# shellcheck source=speech_session.sh
source "$here/speech_session.sh"

require_tools orca
firefox=${FIREFOX:-/usr/bin/firefox-esr}
[ -x "$firefox" ] || skip "$firefox is missing (package firefox-esr)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "Python's pyatspi is missing (package python3-pyatspi)"
[ -f "$site/index.html" ] || fail "no site in $site"
begin_listening minas-orca "$out"
start_orca

node "$here/../../tools/serve_site.mjs" "$site" 0 >"$work/serve.log" 2>&1 &
session_pids+=($!)
for _ in $(seq 100); do
  grep -q '^serving ' "$work/serve.log" && break
  sleep 0.1
done
url=$(sed -n 's/^serving //p' "$work/serve.log")
[ -n "$url" ] || fail "the site is not served ($(cat "$work/serve.log"))"

# A profile of its own, with none of a first run's pages and questions.
mkdir -p "$work/profile"
cat >"$work/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.page", 0);
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("app.update.disabledForTesting", true);
PREFS
"$firefox" --no-remote --profile "$work/profile" "$url" >"$work/firefox.log" 2>&1 &
session_pids+=($!)
wid=""
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --class firefox 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no Firefox window within 30 s ($(tail -n 3 "$work/firefox.log"))"
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# What the page hands its live regions, as the browser tells it.
/usr/bin/python3 "$here/live_news.py" "$out/live_news.txt" >"$work/live_news.log" 2>&1 &
session_pids+=($!)
wait_for_file "$out/live_news.txt" 10 || fail "the live regions' listener did not start ($(cat "$work/live_news.log"))"

status=0
node "$here/by_ear.mjs" page "$spoken" "$out" "$out/live_news.txt" || status=$?
cp "$work/orca.debug" "$out/orca.debug" 2>/dev/null || true
if [ $status -ne 0 ]; then
  echo "--- the last of what was said:" >&2
  tail -n 15 "$spoken" >&2
  exit 1
fi

# Braille: once the board is up, what the braille line shows between
# Orca's flashes of the news (a leading blank) is the cell under the arrow,
# as it moves: the focus is the element holding its words, never a field
# (" $l") nor the browser's window.
braille=$(sed -n '/BRAILLE LINE:.*tablero de juego/,$p' "$out/orca.debug" | sed -n "s/^.* - BRAILLE LINE:  '\(.*\)'$/\1/p")
[ -n "$braille" ] || fail "Orca showed nothing of the board in braille"
if grep -E -q '\$l$|Texto para minas' <<<"$braille"; then
  fail "braille showed a field during play: $(grep -E '\$l$|Texto para minas' <<<"$braille" | head -n 1)"
fi
# by_ear.mjs reads the row (F) after ten moves right from the corner.
shown=$(grep -x -B 1 -F ' fila 1: 35 cubiertas.' <<<"$braille" | head -n 1)
[ "$shown" = "fila 1, columna 11: cubierta" ] ||
  fail "the braille line after the moves showed \"$shown\", not the cell under the arrow"
steady=$(grep -E '^fila [0-9]+, columna [0-9]+: ' <<<"$braille" | sort -u | wc -l)
[ "$steady" -gt 2 ] || fail "the braille line showed only $steady cell(s) in the whole game"
echo "PASSED"
