#!/usr/bin/env bash
# tools/test.sh in a tree whose steps are stand-ins that pass or fail as
# told: a failed step stops only the steps that need it, the summary names
# every step as passed, failed or not run and why, and the exit code is 1
# when any step failed.
#
#   test_steps_test.sh TEST_SH
set -euo pipefail
test_sh=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/minas-steps.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/tools/lib" "$work/bin"
cp "$test_sh" "$work/tree/tools/test.sh"
cp "$(dirname "$test_sh")/lib/usage.sh" "$work/tree/tools/lib/"
# A stand-in fails when its name is in FAILING, and notes that it ran.
for name in setup build package_check fuzz; do
  printf '#!/bin/sh\necho "%s ran" >>"$RAN"\ncase " $FAILING " in *" %s "*) echo "%s went wrong"; exit 3 ;; esac\necho "%s is content"\n' \
    "$name" "$name" "$name" "$name" >"$work/tree/tools/$name.sh"
done
cat >"$work/bin/ctest" <<'STUB'
#!/bin/sh
echo "ctest ran" >>"$RAN"
case " $FAILING " in
  *" ctest "*) printf '90%% tests passed, 1 tests failed out of 10\n  3 - board.Mines (Failed)\n'; exit 8 ;;
esac
printf '100%% tests passed, 0 tests failed out of 10\n  7 - e2e_window (Skipped)\n'
STUB
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" | cut -d' ' -f1-3 >>"$RAN"
case " $FAILING " in *" cmake "*) exit 1 ;; esac
STUB
chmod +x "$work/bin/"*

failures=0
# check NAME FAILING EXPECTED_EXIT EXPECTED_SUMMARY: the summary's lines
# that name a step, and the exit code.
check() {
  local name=$1 failing=$2 expected_exit=$3 expected=$4 status summary
  rm -f "$work/ran"
  set +e
  RAN="$work/ran" FAILING="$failing" MINAS_JOBS=2 PATH="$work/bin:$PATH" bash "$work/tree/tools/test.sh" \
    >"$work/out" 2>&1 </dev/null
  status=$?
  set -e
  summary=$(sed -n '/^== summary$/,$p' "$work/out" | grep -v '^== summary$' || true)
  if [ "$status" != "$expected_exit" ] || [ "$summary" != "$expected" ]; then
    echo "FAILED: $name: exit code $status (not $expected_exit), the summary:" >&2
    sed 's/^/  /' <<<"$summary" >&2
    echo "not:" >&2
    sed 's/^/  /' <<<"$expected" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

check "every step passes" "" 0 "setup: passed
  setup is content
build: passed
  build is content
tests: passed
  100% tests passed, 0 tests failed out of 10
  7 - e2e_window (Skipped)
shared-objects: passed
  every library links with --no-undefined
sanitize: passed
  100% tests passed, 0 tests failed out of 10
package: passed
  package_check is content
fuzz: passed
  fuzz is content"
check "the tests fail: the shared objects, the package and the fuzzing still run" "ctest" 1 "setup: passed
  setup is content
build: passed
  build is content
tests: failed (exit 8)
  90% tests passed, 1 tests failed out of 10
  3 - board.Mines (Failed)
shared-objects: passed
  every library links with --no-undefined
sanitize: failed (exit 8)
  90% tests passed, 1 tests failed out of 10
  3 - board.Mines (Failed)
package: passed
  package_check is content
fuzz: passed
  fuzz is content"
check "the build fails: the tests do not run, the rest does" "build package_check" 1 "setup: passed
  setup is content
build: failed (exit 3)
  build went wrong
tests: not run: it needs build, which did not pass
shared-objects: passed
  every library links with --no-undefined
sanitize: passed
  100% tests passed, 0 tests failed out of 10
package: failed (exit 3)
  package_check went wrong
fuzz: passed
  fuzz is content"
check "the set-up fails: nothing else runs" "setup" 1 "setup: failed (exit 3)
  setup went wrong
build: not run: it needs setup, which did not pass
tests: not run: it needs build, which did not pass
shared-objects: not run: it needs setup, which did not pass
sanitize: not run: it needs setup, which did not pass
package: not run: it needs setup, which did not pass
fuzz: not run: it needs setup, which did not pass"
if [ "$(cat "$work/ran")" != "setup ran" ]; then
  echo "FAILED: after a failed set-up other steps ran: $(paste -sd ';' "$work/ran")" >&2
  failures=$((failures + 1))
fi

[ "$failures" = 0 ] || exit 1
echo "PASSED"
