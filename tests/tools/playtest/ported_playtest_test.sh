#!/usr/bin/env bash
# The playtester built for Windows, under wine, against the Linux one: the same route
# and the same figures for a stage that is cleared and one that is not, though the
# Windows build tries every move in its one process.
#   ported_playtest_test.sh LINUX_PLAYTEST WINDOWS_PLAYTEST TESTS_DIR
set -u
linux=$1 other=$2 tests=$3
. "$tests/e2e/lib.sh"
[ -f "$other" ] || e2e_skip_or_fail "no Windows build at $other (scripts/test.sh builds it)"
E2E_TMP=$(mktemp -d /tmp/vornak-windows-playtest-XXXXXX)
. "$tests/e2e/wine.sh"
trap 'wine_stop; [ -n "${KEEP:-}" ] || e2e_cleanup' EXIT
wine_start "$E2E_TMP"
cp "$tests"/fixtures/playtest/{gap,wall}.lvl "$E2E_TMP/"

for stage in gap wall; do
  (cd "$E2E_TMP" && "$linux" "$stage.lvl" --json --jobs 2 --replay "$stage-linux.keys" > "$stage-linux.json")
  (cd "$E2E_TMP" && wine "$other" "$stage.lvl" --json --jobs 2 --replay "$stage-windows.keys" > "$stage-windows.json" \
    2> "$stage-windows.err")
  e2e_check "$stage: the same route on both" cmp -s "$E2E_TMP/$stage-linux.keys" "$E2E_TMP/$stage-windows.keys"
  # The JSON names the route's file, which differs; and wine's standard output may end
  # its lines with CR LF.
  for system in linux windows; do
    tr -d '\r' < "$E2E_TMP/$stage-$system.json" | grep -v '"replay"' > "$E2E_TMP/$stage-$system.figures"
  done
  e2e_check "$stage: the same figures on both" cmp -s "$E2E_TMP/$stage-linux.figures" "$E2E_TMP/$stage-windows.figures"
  e2e_check "$stage: figures were written" grep -q '"seconds"' "$E2E_TMP/$stage-linux.figures"
done
e2e_finish
