# Sourced by the end-to-end scripts and tools/measure.sh: a temporary
# directory, an X server of their own, the clean-up of both and of the game
# they started, and how a test script skips, fails and waits for the game.

# skip REASON: the test cannot run here (77, which ctest reports as skipped).
skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}

# require_tools TOOL...: skips, naming every one that is missing.
require_tools() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] || skip "missing ${missing[*]} (tools/setup.sh installs them)"
}

# fail REASON: with the game's stderr, when there is any.
fail() {
  echo "FAILED: $*" >&2
  if [ -n "${work:-}" ] && [ -s "$work/minas.log" ]; then
    echo "--- minas stderr:" >&2
    cat "$work/minas.log" >&2
  fi
  exit 1
}

# How long a wait on what the game shows or does may take before the test
# fails: a bound for a loaded machine, not a pace, since each wait ends as
# soon as what it waits for is there.
STATE_WAIT_S=30

# await_game WHAT: waits up to STATE_WAIT_S for the game ($game_pid) to end
# and puts its exit code in $status; fails when it goes on.
await_game() {
  local deadline=$((SECONDS + STATE_WAIT_S))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: the game did not end within $STATE_WAIT_S s"
    sleep 0.05
  done
  set +e
  wait "$game_pid"
  status=$?
  set -e
  game_pid=""
}

# await_file PATH WHAT: waits up to STATE_WAIT_S for PATH to be there;
# fails, saying that WHAT did not happen, when it is not.
await_file() {
  local deadline=$((SECONDS + STATE_WAIT_S))
  until [ -e "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$2 within $STATE_WAIT_S s"
    sleep 0.05
  done
}

# shows WHAT COLOUR: waits up to STATE_WAIT_S until the game's window ($wid)
# shows a pixel of COLOUR (RRGGBB), one that only the screen WHAT has; fails
# when it does not. Needs import and convert.
shows() {
  local what=$1 colour=$2 deadline=$((SECONDS + STATE_WAIT_S))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if import -window "$wid" miff:- 2>/dev/null | convert - -unique-colors -depth 8 txt:- 2>/dev/null |
      grep -qi "#$colour"; then
      return 0
    fi
    sleep 0.1
  done
  fail "$what never came into view within $STATE_WAIT_S s (no #$colour in the window)"
}

# begin_x_session NAME: makes $work and has the game ($game_pid) and Xvfb
# ($xvfb_pid) stopped and $work removed when the script exits.
begin_x_session() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  xvfb_pid=""
  game_pid=""
  trap end_x_session EXIT
}

end_x_session() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}

# start_xvfb WIDTHxHEIGHT: a fresh Xvfb (in place of one started before) on
# a display number that it picks itself and writes to fd 3; exports DISPLAY.
# Fails, with Xvfb's last words in $work/xvfb.log, when it does not come up.
start_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11
}
