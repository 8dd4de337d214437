#!/usr/bin/env bash
# Checks debian/copyright against what licensecheck finds in the files
# themselves: every file in which licensecheck recognises a licence must
# fall under a Files paragraph of that licence (the last paragraph whose
# pattern matches, as the format has it). A file with no licence words of
# its own is not a contradiction: it is what "Files: *" covers.
#
#   bash tools/licence_check.sh [TREE]     (default: this tree)
set -euo pipefail
source "$(dirname "$0")/lib/usage.sh"
usage_check 1 "$@"

tree="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
command -v licensecheck >/dev/null || { echo "licence_check.sh needs licensecheck: run tools/setup.sh" >&2; exit 1; }
cd "$tree"

# "pattern licence" lines, in the order of the paragraphs.
patterns=()
licences=()
while read -r pattern licence; do
  patterns+=("$pattern")
  licences+=("$licence")
done < <(awk '
  /^$/ { files = ""; in_files = 0; next }
  /^Files:/ { files = substr($0, 7); in_files = 1; next }
  /^[ \t]/ && in_files { files = files " " $0; next }
  /^License:/ && files != "" { n = split(files, f, /[ \t]+/); for (i = 1; i <= n; i++) if (f[i] != "") print f[i], $2 }
  /^[^ \t]/ { in_files = 0 }
' debian/copyright)

licence_of() {
  local file=$1 found="" i
  for i in "${!patterns[@]}"; do
    # In a [[ ]] pattern, * also matches a slash, as in debian/copyright.
    # shellcheck disable=SC2053
    [[ $file == ${patterns[$i]} ]] && found=${licences[$i]}
  done
  echo "$found"
}

# licensecheck reports the X11 licence (Expat's words and a clause on the
# holder's name in advertising) as Expat. package-lock.json lists the
# licences of the packages npm fetches for the browser tests into
# node_modules/, none of which is in the source or the package;
# debian/copyright quotes every licence.
failed=0
checked=0
while IFS=$'\t' read -r file found; do
  file=${file#./}
  [ "$found" = UNKNOWN ] && continue
  claimed=$(licence_of "$file")
  checked=$((checked + 1))
  case "$claimed:$found" in
    "$found:$found" | X11:Expat) ;;
    *)
      echo "licence_check.sh: licensecheck finds $found in $file, debian/copyright says ${claimed:-nothing}" >&2
      failed=1
      ;;
  esac
done < <(licensecheck --recursive --machine --shortname-scheme=debian,spdx \
  --ignore '^\./(build[^/]*|\.git|obj-[^/]*|debian/\.debhelper|debian/minas)/|/node_modules/|package-lock\.json$|^\./debian/copyright$' .)

[ "$checked" -gt 0 ] || { echo "licence_check.sh: licensecheck recognised no licence at all" >&2; exit 1; }
[ "$failed" = 0 ] && echo "licence_check.sh: debian/copyright agrees with licensecheck on $checked files"
exit "$failed"
