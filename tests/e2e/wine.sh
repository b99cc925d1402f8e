# wine.sh: a wine of the test's own for the Windows builds, sourced after lib.sh.
#
# A new wine prefix takes seconds to make and about 700 MB, so a run makes one:
# ctest's fixture test windows.prefix (wine_prefix.sh) makes it in a new folder, whose
# path it writes into the file that VORNAK_WINE_PREFIX_FILE names (in the build
# folder, so that two clones never share one), and windows.prefix_removed removes it.
# Each test copies it into its scratch folder (a fraction of a second) and runs there
# under a wine server of its own, so that the tests run side by side and never meet.

# A new prefix, or a copy of one, needs this much free space; with less, wineboot
# fails saying that kernel32.dll is missing, which says nothing of space.
wine_need_mib=1024

# wine_room FOLDER: fails, saying so, when FOLDER's disk has no room for a prefix.
wine_room() {
  local free
  free=$(df -Pm "$1" | awk 'NR == 2 { print $4 }')
  [ "$free" -ge "$wine_need_mib" ] && return 0
  echo "FAIL: a wine prefix needs $wine_need_mib MiB free in $1; it has $free MiB"
  exit 1
}

# wine_use PREFIX: what every wine of the tests is started with. No 32-bit wine is
# needed; mscoree and mshtml off, or a new prefix would offer to install .NET and a web
# engine, which no Vornak build uses; winemenubuilder off, or wine would write menu
# entries into the home folder. What wine keeps outside the prefix (its caches) goes
# into a home folder beside it.
wine_use() {
  local home
  home=$(dirname "$1")/home
  mkdir -p "$home"
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all HOME=$home XDG_CACHE_HOME=$home/.cache
  export XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
}

# wine_start FOLDER: a copy of the run's prefix in FOLDER/wine/prefix, for what follows.
wine_start() {
  e2e_need wine wineserver
  local file=${VORNAK_WINE_PREFIX_FILE:-} made
  [ -n "$file" ] && [ -s "$file" ] && [ -d "$(cat "$file")/drive_c" ] ||
    e2e_skip_or_fail "no wine prefix made for this run (ctest's windows.prefix makes it, into the file that VORNAK_WINE_PREFIX_FILE names)"
  made=$(cat "$file")
  wine_room "$1"
  mkdir -p "$1/wine"
  cp -a "$made" "$1/wine/prefix" || { echo "FAIL: could not copy the wine prefix $made"; exit 1; }
  wine_use "$1/wine/prefix"
}

# wine_stop: the test's wine server stopped, with whatever still runs under it.
wine_stop() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  wineserver -k 2> /dev/null
  wineserver -w 2> /dev/null
  return 0
}
