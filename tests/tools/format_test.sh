#!/usr/bin/env bash
# Every C++ file of the project follows .clang-format: the layout is the
# tool's, so no review spends a word on it. Prints the files that do not.
# The layout is that of the one major version tools/setup.sh installs: a
# formatter of another version fails the test rather than pass a layout of
# its own.
set -euo pipefail
root="$1"
cd "$root"
formatter=$(sed -n 's/^formatter=//p' tools/setup.sh)
major=${formatter##*-}
[[ "$major" =~ ^[0-9]+$ ]] || { echo "tools/setup.sh names no formatter of one version (formatter=$formatter)" >&2; exit 1; }
command -v "$formatter" >/dev/null || { echo "SKIPPED: $formatter is missing (tools/setup.sh installs it)" >&2; exit 77; }
version=$("$formatter" --version)
[[ "$version" =~ version\ ${major}\. ]] || { echo "$formatter is not of version $major: $version" >&2; exit 1; }
mapfile -t files < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -not -path '*/node_modules/*' | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found under $root" >&2; exit 1; }
bad=()
for f in "${files[@]}"; do
  "$formatter" --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "not laid out as .clang-format says ($formatter -i fixes them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "${#files[@]} files follow .clang-format ($formatter)"
