#!/usr/bin/env bash
# The board at another size than the game's: a build of its own, with the
# size given to CMake, must compile the whole game (the compile-time checks
# of every layer that places the board) and pass every unit test, each
# array index checked, so that a test still written for the game's board
# fails rather than read past this one. Built in a folder kept between runs,
# so that a second run is quick.
#
#   board_size_test.sh SOURCE_DIR BUILD_DIR COLUMNS ROWS
set -euo pipefail
source_dir=$1 build_dir=$2 columns=$3 rows=$4
jobs=${MINAS_JOBS:-4}
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DMINAS_REQUIRE_TEST_LIBRARIES=ON \
  -DMINAS_BENCH=OFF -DMINAS_WARNINGS_AS_ERRORS=ON -DMINAS_BOARD_COLUMNS="$columns" -DMINAS_BOARD_ROWS="$rows" \
  "-DCMAKE_CXX_FLAGS=-fsanitize=bounds -fno-sanitize-recover=bounds" >/dev/null
cmake --build "$build_dir" -j "$jobs" >/dev/null
ctest --test-dir "$build_dir" -L unit -j "$jobs" --output-on-failure >"$build_dir/unit_tests.log" ||
  { sed -n '/tests passed/,$p' "$build_dir/unit_tests.log" >&2; echo "see $build_dir/unit_tests.log" >&2; exit 1; }
grep -E '^[0-9]+% tests passed' "$build_dir/unit_tests.log"
