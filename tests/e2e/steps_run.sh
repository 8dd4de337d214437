# Sourced by the end-to-end runs of the steps (the window's, the
# terminal's): playing e2e_steps.txt through the script's own key, type_text,
# move, click and shot, what MINAS.DAT must hold after them, and how their
# shots are held against the headless run's.

# play_steps STEPS: each step through the script's functions; every shot's
# name and references go to $comparisons.
play_steps() {
  local step rest name height references
  local -a names where
  comparisons=()
  while read -r -u 3 step rest; do
    case "$step" in
      '' | '#'*) ;;
      key) read -ra names <<<"$rest"; key "${names[@]}" ;;
      type) type_text "$rest" ;;
      move) read -ra where <<<"$rest"; move "${where[@]}" ;;
      click) click "$rest" ;;
      shot)
        read -r name height references <<<"$rest"
        shot "$name" "$height"
        comparisons+=("$name $references")
        ;;
      clock) sleep 1.1 ;;
      end) ;;
      *) fail "unknown step '$step' in $1" ;;
    esac
  done 3<"$1"
}

# check_results_file DIR E2E_RESULTS ALVARO_HEX: the new records first, the
# newer first (their 0 points tie each other's and the default's), then the
# default one, 22 bytes each. Sets game_seconds to the won games' times in
# the order they were played: the keys' game, then the mouse's.
check_results_file() {
  local dir=$1 results=$2 alvaro=$3 size records anonimo record last n
  size=$(stat -c %s "$dir/MINAS.DAT")
  [ "$size" = 66 ] || fail "MINAS.DAT has $size bytes, not 66"
  records=$(cd "$dir" && "$results") || fail "MINAS.DAT cannot be read back"
  echo "$records" | sed 's/^/MINAS.DAT: /'
  [ "$(echo "$records" | wc -l)" = 3 ] || fail "MINAS.DAT does not hold three records"
  # "Anónimo" (ó is 162) and eight spaces.
  anonimo="416ea26e696d6f$(printf '20%.0s' $(seq 8))"
  game_seconds=()
  for n in 2 1; do
    record=$(echo "$records" | sed -n "${n}p")
    [[ "$record" =~ ^15\ $alvaro\ ([0-9]+)\ 0\ 0$ ]] || fail "record $n is not Alvaro Núñez's won game with 0 mines: $record"
    [ "${BASH_REMATCH[1]}" -le 60 ] || fail "a game took ${BASH_REMATCH[1]} s"
    game_seconds+=("${BASH_REMATCH[1]}")
  done
  last=$(echo "$records" | sed -n 3p)
  [ "$last" = "15 $anonimo 7200 0 0" ] || fail "the last record is not the default one: $last"
}

# compare_shots SAME: calls `SAME NAME REFERENCE...` for each entry of
# $comparisons ("NAME REFERENCE..."); a game in progress (a reference
# ending in "_*") is one of its game's pictures at each whole second of
# $game_seconds.
compare_shots() {
  local same=$1 game=0 comparison name s base
  local -a references
  for comparison in "${comparisons[@]}"; do
    read -ra references <<<"$comparison"
    name=${references[0]}
    references=("${references[@]:1}")
    if [[ "${references[0]}" == *_\* ]]; then
      base=${references[0]%\*}
      references=()
      for s in $(seq 0 "${game_seconds[$game]}"); do references+=("$base$s"); done
      game=$((game + 1))
    fi
    "$same" "$name" "${references[@]}"
  done
}

# await_new_settled NAME EXT CAPTURE...: runs `CAPTURE... FILE` until two
# captures in a row are the same and differ from the last one settled, so a
# shot waits for the screen the step brings, not for a time. The capture is
# left in $work/current.EXT.
previous_settled=""
await_new_settled() {
  local name=$1 ext=$2 have_previous=0 deadline=$((SECONDS + STATE_WAIT_S))
  shift 2
  while :; do
    "$@" "$work/current.$ext" || fail "cannot capture the screen for $name"
    if [ "$have_previous" = 1 ] && cmp -s "$work/current.$ext" "$work/previous.$ext"; then
      if [ -z "$previous_settled" ] || ! cmp -s "$work/current.$ext" "$previous_settled"; then
        break
      fi
    fi
    mv "$work/current.$ext" "$work/previous.$ext"
    have_previous=1
    [ "$SECONDS" -lt "$deadline" ] || fail "no new settled screen for '$name' within $STATE_WAIT_S s"
    sleep 0.1
  done
  cp "$work/current.$ext" "$work/settled.$ext"
  previous_settled="$work/settled.$ext"
}
