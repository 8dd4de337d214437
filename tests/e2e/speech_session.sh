# Sourced after xvfb.sh by the tests that listen to what a player hears: a
# desktop session of their own (a session bus, the accessibility bus and
# its registry), speech-dispatcher whose only voice writes each utterance,
# with the time it began, to $work/spoken.log and then takes as long as a
# quick voice would to say it, and, for the page, the Orca screen reader.
# Everything lives in $work and ends with end_x_session.

# The seconds a character takes to say: a quick voice, about 40 a second.
SPEECH_MS_PER_CHARACTER=${SPEECH_MS_PER_CHARACTER:-25}

# begin_listening NAME OUTPUT_DIR: $work, an X server, a window manager
# (which makes the focused window the active one, whose events a screen
# reader follows) and the speech session, all ended at exit; OUTPUT_DIR made
# afresh. Skips where no X server can start.
begin_listening() {
  require_tools Xvfb xdotool xprop node openbox
  begin_x_session "$1"
  trap 'end_speech_session; end_x_session' EXIT
  rm -rf "$2"
  mkdir -p "$2"
  start_xvfb 1280x1024 || skip "no X server can be started ($(tail -n 2 "$work/xvfb.log" | tr '\n' ' '))"
  start_speech_session
  openbox >"$work/openbox.log" 2>&1 &
  session_pids+=($!)
  # A window mapped while openbox is still taking the screen over is left
  # unmapped: nothing starts before openbox says it manages the screen.
  local deadline=$((SECONDS + STATE_WAIT_S)) check=""
  while [ "$SECONDS" -lt "$deadline" ]; do
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
    [[ "$check" == *"window id"* ]] && return 0
    sleep 0.05
  done
  fail "openbox did not take the screen within $STATE_WAIT_S s ($(tail -n 2 "$work/openbox.log" | tr '\n' ' '))"
}

# start_speech_session: exports the session's addresses; skips when a piece
# is missing, fails when one does not come up.
start_speech_session() {
  require_tools dbus-daemon speech-dispatcher
  local launcher="" dir
  for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/at-spi2; do
    [ -x "$dir/at-spi-bus-launcher" ] && launcher=$dir/at-spi-bus-launcher && break
  done
  [ -n "$launcher" ] || skip "at-spi-bus-launcher is missing (package at-spi2-core)"
  [ -x /usr/lib/speech-dispatcher-modules/sd_generic ] ||
    skip "speech-dispatcher's generic module is missing (package speech-dispatcher)"

  export HOME=$work/home XDG_RUNTIME_DIR=$work/run-user XDG_CONFIG_HOME=$work/home/.config
  export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS

  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
  session_pids+=($!)
  wait_for_file "$work/bus" 10 || fail "the session bus did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS

  "$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
  session_pids+=($!)
  # Firefox and Orca find the accessibility bus through the session bus.
  local _
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    fail "the accessibility bus did not start ($(tail -n 2 "$work/at-spi.log"))"
  export GNOME_ACCESSIBILITY=1 GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0

  # The voice: one line per utterance, "SECONDS TEXT", then its time.
  spoken=$work/spoken.log
  : >"$spoken"
  mkdir -p "$work/speechd/modules"
  cat >"$work/speechd/say.sh" <<'SAY'
# say.sh LOG MS_PER_CHARACTER TEXT
printf '%s %s\n' "$(date +%s.%N)" "$(printf %s "$3" | tr '\n' ' ')" >>"$1"
ms=$((${#3} * $2))
sleep "$((ms / 1000)).$(printf %03d $((ms % 1000)))"
SAY
  cat >"$work/speechd/modules/logger.conf" <<CONF
GenericExecuteSynth "sh $work/speechd/say.sh $spoken $SPEECH_MS_PER_CHARACTER \'\$DATA\'"
GenericCmdDependency "sh"
GenericStripPunctChars ""
# An utterance whole, as the reader sent it, not cut at each full stop
# (the game says no "|").
GenericDelimiters "|"
GenericMaxChunkLength 100000
AddVoice "es" "MALE1" "es"
GenericLanguage "es" "es" "utf-8"
GenericLanguage "en" "en" "utf-8"
CONF
  cat >"$work/speechd/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "default"
Timeout 0
LogLevel 3
LogDir "$work/speechd-log"
DefaultModule logger
DefaultLanguage "es"
DefaultPunctuationMode "none"
AudioOutputMethod "libao"
AddModule "logger" "sd_generic" "logger.conf"
CONF
  mkdir -p "$work/speechd-log"
  speech-dispatcher --run-single --config-dir "$work/speechd" --timeout 0 \
    >"$work/speechd.out" 2>&1 &
  session_pids+=($!)
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] ||
    fail "speech-dispatcher did not start ($(tail -n 3 "$work/speechd.out"))"
  export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
}

# start_orca: Orca on the session, speaking through speech-dispatcher, with
# its debug output in $work/orca.debug; waits until it has spoken. Orca's
# launcher kills (with --replace) or refuses to start beside any Orca of
# the same user, other desktop sessions' on this machine too, by the name
# it gives its process: the session's own is started through the launcher's
# main with neither that check nor that name, so tests run side by side do
# not end one another's screen reader.
start_orca() {
  require_tools orca
  /usr/bin/python3 - "$(command -v orca)" --debug-file="$work/orca.debug" >"$work/orca.log" 2>&1 <<'ORCA' &
import runpy
import sys

launcher = sys.argv[1]
sys.argv = ['orca'] + sys.argv[2:]
main = runpy.run_path(launcher, run_name='orca_launcher')['main']
main.__globals__['otherOrcas'] = lambda: []
main.__globals__['setProcessName'] = lambda name: None
sys.exit(main())
ORCA
  session_pids+=($!)
  for _ in $(seq 300); do
    [ -s "$spoken" ] && return 0
    sleep 0.1
  done
  fail "Orca said nothing within 30 s ($(tail -n 3 "$work/orca.log"))"
}

# wait_for_file FILE SECONDS: until FILE has something in it.
wait_for_file() {
  local _
  for _ in $(seq $(($2 * 20))); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

session_pids=()
# Each is asked to end, newest first; one that goes on after 5 s (Orca
# busy with a vanished browser) is killed.
end_speech_session() {
  local i pid _
  for ((i = ${#session_pids[@]} - 1; i >= 0; --i)); do
    pid=${session_pids[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
