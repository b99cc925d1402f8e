#!/usr/bin/env bash
# stress-e2e.sh: every real-world test (the real window, its sound and pad, the
# Windows build under wine, the release archives) run ROUNDS times over, while
# stress-ng keeps every core busy, then a table: test, rounds, passes, slowest time.
# The tests wait for what they check, so a busy machine makes them slower, never
# wrong. Run it after `make test` (or at least `make build` and the Windows build).
#
#   scripts/stress-e2e.sh ROUNDS [--quiet] [PATTERN]
#
# --quiet runs the same rounds with no load, for comparison; PATTERN (a regular
# expression) keeps only the tests whose names match. The output of a failing run is
# kept in build/stress/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "usage: $0 ROUNDS [--quiet] [PATTERN]" >&2; exit 2; }
[ $# -ge 1 ] && [[ $1 =~ ^[1-9][0-9]*$ ]] || usage
rounds=$1 load=busy pattern=.
shift
[ "${1:-}" = --quiet ] && { load=quiet; shift; }
[ $# -le 1 ] || usage
[ $# -eq 0 ] || pattern=$1
[ -d build ] || { echo "stress-e2e: no build/: run make test first" >&2; exit 2; }

mapfile -t tests < <(ctest --test-dir build -N -R '^(window|windows|dist)\.' | sed -n 's/^ *Test *#[0-9]*: *//p' |
  grep -E -- "$pattern")
[ ${#tests[@]} -gt 0 ] || { echo "stress-e2e: no real-world tests in build/" >&2; exit 2; }

if [ "$load" = busy ]; then
  command -v stress-ng > /dev/null || { echo "stress-e2e: no stress-ng (make test's set-up installs it)" >&2; exit 2; }
  stress-ng --cpu "$(nproc)" --quiet &
  stress=$!
  trap 'kill "$stress" 2> /dev/null; wait "$stress" 2> /dev/null' EXIT
  echo "stress-e2e: $(nproc) cores kept busy by stress-ng (process $stress)"
fi

mkdir -p build/stress
declare -A passes slowest
for round in $(seq "$rounds"); do
  for test in "${tests[@]}"; do
    log=build/stress/$test-$round.log
    started=$(date +%s.%N)
    if CI=true ctest --test-dir build --output-on-failure -R "^${test//./\\.}\$" > "$log" 2>&1; then
      passes[$test]=$((${passes[$test]:-0} + 1))
      rm -f "$log"
      verdict=passed
    else
      verdict="FAILED (output in $log)"
    fi
    took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    slowest[$test]=$(awk -v a="${slowest[$test]:-0}" -v b="$took" 'BEGIN { print (b > a ? b : a) }')
    echo "stress-e2e: round $round/$rounds: $test $verdict in $took s"
  done
done

failed=0
printf '\n%-34s %7s %7s %9s   (%s machine)\n' test rounds passes slowest "$load"
for test in "${tests[@]}"; do
  printf '%-34s %7d %7d %8.1fs\n' "$test" "$rounds" "${passes[$test]:-0}" "${slowest[$test]}"
  [ "${passes[$test]:-0}" -eq "$rounds" ] || failed=1
done
exit $failed
