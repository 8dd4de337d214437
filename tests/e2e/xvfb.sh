# Sourced by run_e2e.sh and tools/measure.sh: a temporary directory, an X
# server of their own, and the clean-up of both and of the game they started.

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
