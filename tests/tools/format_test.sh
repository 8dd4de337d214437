#!/usr/bin/env bash
# Every C++ file of the project follows .clang-format: the layout is the
# tool's, so no review spends a word on it. Prints the files that do not.
set -euo pipefail
root="$1"
command -v clang-format >/dev/null || { echo "SKIPPED: clang-format is missing (tools/setup.sh installs it)" >&2; exit 77; }
cd "$root"
mapfile -t files < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -not -path '*/node_modules/*' | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found under $root" >&2; exit 1; }
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "not laid out as .clang-format says (clang-format -i fixes them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "${#files[@]} files follow .clang-format"
