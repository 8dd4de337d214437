#!/usr/bin/env bash
# A back end is handed what it shows and posts what arrives. For the back
# ends of src/ the compiler checks it: they see no header of the console,
# which alone holds the screen state in use, and the shared-check build
# does not link a call into it. The tests' headless display sees every
# header, so this checks it by name: it reads none of the screen's records
# beside its update and calls nothing the game waits on. Like the shell, it
# hands its presenter the state in use (screenState()).
#
#   back_end_contract_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
back_ends=(tests/support/headless_display.h tests/support/headless_display.cpp)
# The records the presenter hands over (the screen model, the queues it
# feeds, the display the game waits on); the game's waits, and the close a
# back end posts instead of reporting it.
records='screenDescription|describedScreens|surfaceGrid|surfaceTexts|awaitedText|awaitedLines|awaitedTextRecord|followedArea'
records+='|spokenWords|textScreen|graphicsSurface|keyQueue|mouseQueue|display'
waits='reportCloseRequest|readKey|readKeyOrClick|readLine|readInteger|waitForKeyOrClose|waitForKeyOrClickOrClose|waitBrieflyForKey|lastKeyArrival|flushKeys|delay'
headers='platform/(console/(click_reading|key_reading|line_editor|pad_typing|run_time_error)\.h)'
found=$(grep -rnE --include='*.h' --include='*.cpp' "\b($records)\(\)|\b($waits)\(|#include \"$headers\"" \
  "${back_ends[@]}" || true)
if [[ -n $found ]]; then
  echo "back ends that read the screen's records or call the game's waits:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no back end reads beside its update or waits for the game"
