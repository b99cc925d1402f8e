#!/usr/bin/env bash
# wine_prefix.sh: the wine prefix that a run's Windows tests copy (wine.sh), made and
# made ready, or removed. FILE holds its path in between.
#   wine_prefix.sh make|remove FILE
set -u
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wine.sh"
[ $# -eq 2 ] && { [ "$1" = make ] || [ "$1" = remove ]; } || { echo "usage: $0 make|remove FILE" >&2; exit 2; }
file=$2

if [ "$1" = remove ]; then
  [ -s "$file" ] || exit 0
  prefix=$(cat "$file")
  rm -rf "$(dirname "$prefix")" "$file"
  echo "removed the wine prefix $prefix"
  exit 0
fi

e2e_need wine wineserver
rm -f "$file"
folder=$(mktemp -d "${TMPDIR:-/tmp}/vornak-wine-XXXXXX")
trap 'rm -rf "$folder"' EXIT
wine_room "$folder"
wine_use "$folder/prefix"
start=$SECONDS
if ! wine wineboot --init > "$folder/wineboot.log" 2>&1 || ! wineserver -w; then
  echo "FAIL: wine could not make a prefix in $folder: $(tail -n 3 "$folder/wineboot.log")"
  exit 1
fi
trap - EXIT
echo "$folder/prefix" > "$file"
echo "measure: a new wine prefix took $((SECONDS - start)) s and $(du -sm "$folder/prefix" | cut -f 1) MiB"
