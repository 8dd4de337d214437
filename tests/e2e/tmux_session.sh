# Sourced by the terminal's end-to-end scripts: the game in a pane of a
# tmux server of their own (a private socket), the terminal's settings
# before and after it, and how the scripts type and read there.

# The terminal the game is told it runs in: tmux's own, with 256 colours.
tmux_term=tmux-256color

# begin_tmux_session NAME: makes $work; the tmux server is ended and $work
# removed when the script exits.
begin_tmux_session() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  tmux_socket="$1-$$"
  # No status line: the pane is the whole terminal.
  printf 'set -g status off\nset -g default-terminal %s\n' "$tmux_term" >"$work/tmux.conf"
  trap end_tmux_session EXIT
}

end_tmux_session() {
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}

tm() { tmux -L "$tmux_socket" "$@"; }

# start_game_in_tmux DIR COLUMNS ROWS ARGUMENTS...: the game in DIR, in a
# new pane of COLUMNS x ROWS. The pane's shell notes the terminal's
# settings before and after the game and the game's exit code, then waits,
# so the pane stays to be read. The game is told TERM=$game_term (tmux's
# own when unset), with the settings of $game_env (NAME=VALUE...) besides.
start_game_in_tmux() {
  local dir=$1 columns=$2 rows=$3
  shift 3
  rm -f "$work/status" "$work/stty_before" "$work/stty_after"
  tm -f "$work/tmux.conf" new-session -d -s game -x "$columns" -y "$rows" \
    "cd '$dir' && stty -a >'$work/stty_before'; env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM TERM=${game_term:-$tmux_term} ${game_env:-} \
'$minas' $* 2>'$work/minas.log'; echo \$? >'$work/status.new'; stty -a >'$work/stty_after'; \
mv '$work/status.new' '$work/status'; exec sleep 600"
}

tmux_keys() { tm send-keys -t game "$@"; }
tmux_text() { tm send-keys -t game -l "$1"; }
# Bytes as the terminal would send them (the mouse's reports).
tmux_bytes() {
  # shellcheck disable=SC2046
  tm send-keys -t game -H $(printf '%s' "$1" | od -An -v -tx1)
}

# What the pane shows, as terminal_capture dumps it.
capture_pane() {
  local cursor
  cursor=$(tm display-message -p -t game '#{cursor_x} #{cursor_y} #{cursor_flag}')
  # shellcheck disable=SC2086
  tm capture-pane -p -e -t game | "$capture" $cursor
}

# await_game_in_tmux: waits up to STATE_WAIT_S for the game to end; its
# exit code in $game_status.
await_game_in_tmux() {
  await_file "$work/status" "the game did not end"
  game_status=$(cat "$work/status")
}

# expect_terminal_restored WAY: the settings after the game are those from
# before (its size aside: a resize is the terminal's, not the game's).
expect_terminal_restored() {
  local size='s/rows [0-9]*; columns [0-9]*;//'
  diff <(sed "$size" "$work/stty_before") <(sed "$size" "$work/stty_after") >"$work/stty.diff" ||
    fail "after $1 the terminal's settings differ: $(tr '\n' ' ' <"$work/stty.diff")"
  echo "terminal restored after $1"
}
