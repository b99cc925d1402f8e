#!/usr/bin/env bash
# Configures a CMake preset once, and again whenever the set-up's raylib prefix
# changes (a new raylib version or new patches). The windows and web presets use the
# set-up's raylib for Windows and for the browser. FOLDER, with any cache settings
# after it, configures the preset in a folder of its own instead of the preset's.
#   configure.sh PRESET [FOLDER [-DNAME=VALUE...]]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
prefix=$(tail -n 1 build/.raylib-prefix)
if [ "$preset" = windows ] || [ "$preset" = web ]; then
  prefix=$(sed -n "s/^$preset=//p" build/.raylib-prefix)
  [ -n "$prefix" ] || { echo "configure.sh: no $preset raylib: the set-up runs with '$preset' for it" >&2; exit 1; }
fi
folder=build
[ "$preset" = default ] || folder=build-$preset
[ $# -lt 2 ] || folder=$2
if [ -f "$folder/CMakeCache.txt" ] && grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$prefix" "$folder/CMakeCache.txt"; then
  exit 0
fi
rm -f "$folder/CMakeCache.txt"
VORNAK_RAYLIB_PREFIX="$prefix" cmake --preset "$preset" -B "$folder" "${@:3}" > /dev/null
