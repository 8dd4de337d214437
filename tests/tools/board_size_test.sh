#!/usr/bin/env bash
# The board at another size than the game's: a build of its own, with the
# size given to CMake, must compile the layers that place the board (their
# compile-time checks) and pass the board's tests. Only what those need is
# built, in a folder kept between runs so that a second run is quick.
#
#   board_size_test.sh SOURCE_DIR BUILD_DIR COLUMNS ROWS
set -euo pipefail
source_dir=$1 build_dir=$2 columns=$3 rows=$4
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DMINAS_REQUIRE_TEST_LIBRARIES=ON \
  -DMINAS_BENCH=OFF -DMINAS_WARNINGS_AS_ERRORS=ON -DMINAS_BOARD_COLUMNS="$columns" -DMINAS_BOARD_ROWS="$rows" >/dev/null
cmake --build "$build_dir" -j "${MINAS_JOBS:-4}" --target board_tests minas_game >/dev/null
"$build_dir/board_tests" --gtest_brief=1
