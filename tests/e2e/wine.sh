# wine.sh: a wine of the test's own for the Windows builds, sourced after lib.sh. Each
# run gets a new wine prefix in its scratch folder, built before the game starts
# (the first start in a new prefix takes seconds), and its wine server is stopped
# at the end.

# wine_start FOLDER: a new prefix in FOLDER/wineprefix, made ready.
wine_start() {
  e2e_need wine wineserver
  # No 32-bit wine is needed; mscoree and mshtml off: a new prefix would otherwise
  # offer to install .NET and a web engine, which no Vornak build uses.
  export WINEPREFIX=$1/wineprefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
  local start=$SECONDS
  wine wineboot --init > "$1/wineboot.log" 2>&1 || e2e_skip_or_fail "wine could not make a prefix: $(tail -n 3 "$1/wineboot.log")"
  wineserver -w
  echo "measure: a new wine prefix took $((SECONDS - start)) s"
}

wine_stop() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  wineserver -k 2> /dev/null
  wineserver -w 2> /dev/null
  return 0
}
