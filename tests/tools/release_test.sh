#!/usr/bin/env bash
# The version and date of the release stand in debian/changelog, its newest
# entry; the manual pages, the AppStream metadata and NEWS.md say them
# again, and must say the same.
#
#   release_test.sh SOURCE_DIR
set -euo pipefail
root=$1
top=$(head -n 1 "$root/debian/changelog")
# The upstream part, as the build reads it: without the epoch, the Debian
# revision or a binNMU's +bN.
version=$(sed -n 's/^minas (\([^)]*\)).*/\1/p' <<<"$top" | sed 's/^[0-9]*://; s/+b[0-9]*$//; s/-[^-]*$//')
signed=$(sed -n '0,/^ -- /s/^ -- .*>  //p' "$root/debian/changelog")
date=$(date -u -d "$signed" +%F)
[ -n "$version" ] && [ -n "$date" ] || { echo "release_test.sh: debian/changelog has no version or date" >&2; exit 1; }

failed=0
for page in minas.6 minas-desktop.6; do
  heading=$(grep -m 1 '^\.TH ' "$root/data/$page")
  read -r _ _ _ pageDate pageSource _ < <(sed 's/"//g' <<<"$heading")
  pageVersion=$(sed -n 's/.*"minas \([^"]*\)".*/\1/p' <<<"$heading")
  if [ "$pageDate" != "$date" ] || [ "$pageVersion" != "$version" ] || [ "$pageSource" != minas ]; then
    echo "release_test.sh: data/$page says '$heading'; debian/changelog: minas $version of $date" >&2
    failed=1
  fi
done
release=$(grep -m 1 '<release ' "$root/data/io.github.minasgame.minas.metainfo.xml")
if [[ "$release" != *"version=\"$version\" date=\"$date\""* ]]; then
  echo "release_test.sh: the AppStream metadata's newest release is '$release'; debian/changelog: $version of $date" >&2
  failed=1
fi
news=$(grep -m 1 '^## ' "$root/NEWS.md" 2>/dev/null || true)
if [ "$news" != "## $version ($date)" ]; then
  echo "release_test.sh: NEWS.md's newest section is '${news:-missing}'; debian/changelog: $version of $date" >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "release_test.sh: manual pages, AppStream metadata and NEWS.md say minas $version of $date"
exit "$failed"
