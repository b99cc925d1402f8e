#!/usr/bin/env bash
# stress-e2e.sh: tests run ROUNDS times over while stress-ng keeps every core busy,
# then a table: test, rounds, passes, slowest time. The tests wait for what they
# check, so a busy machine makes them slower, never wrong. Run it after `make test`.
#
#   scripts/stress-e2e.sh ROUNDS [--quiet] [PATTERN]
#   scripts/stress-e2e.sh --whole ROUNDS [--quiet]
#
# The first runs every real-world test (the real window, its sound and pad, the
# Windows build under wine, the release archives, the pages in Chromium, the
# editors) alone, one after another; PATTERN
# (a regular expression) keeps only the tests whose names match. The second runs the
# whole default preset, as many tests at once as there are cores, as `make test` does.
# --quiet runs the same rounds with no load, for comparison. The output of a failing
# run is kept in build/stress/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cores.sh

usage() { echo "usage: $0 ROUNDS [--quiet] [PATTERN] | $0 --whole ROUNDS [--quiet]" >&2; exit 2; }
whole=false
[ "${1:-}" = --whole ] && { whole=true; shift; }
[ $# -ge 1 ] && [[ $1 =~ ^[1-9][0-9]*$ ]] || usage
rounds=$1 load=busy pattern=.
shift
[ "${1:-}" = --quiet ] && { load=quiet; shift; }
[ $# -le 1 ] || usage
! $whole || [ $# -eq 0 ] || usage
[ $# -eq 0 ] || pattern=$1
[ -d build ] || { echo "stress-e2e: no build/: run make test first" >&2; exit 2; }

if [ "$load" = busy ]; then
  command -v stress-ng > /dev/null || { echo "stress-e2e: no stress-ng (make test's set-up installs it)" >&2; exit 2; }
  stress-ng --cpu "$(nproc)" --quiet &
  stress=$!
  echo "stress-e2e: $(nproc) cores kept busy by stress-ng (process $stress)"
fi

# The table of the rounds done, also when the run is stopped early. A test fails the
# stress when a round neither passed nor skipped it (a test skipped on this machine,
# as the editor tests are without the editor, is skipped every time).
table() {
  local test failed=0
  trap - EXIT INT TERM
  [ -z "${stress:-}" ] || { kill "$stress" 2> /dev/null; wait "$stress" 2> /dev/null; }
  printf '\n%-72s %7s %7s %7s %9s   (%s machine)\n' test rounds passes skips slowest "$load"
  for test in "${tests[@]}"; do
    printf '%-72s %7d %7d %7d %8.1fs\n' "$test" "$done" "${passes[$test]:-0}" "${skips[$test]:-0}" "${slowest[$test]}"
    [ $((${passes[$test]:-0} + ${skips[$test]:-0})) -eq "$done" ] || failed=1
  done
  [ "$done" -eq "$rounds" ] || { echo "stress-e2e: stopped after $done of $rounds rounds"; failed=1; }
  exit $failed
}
trap table EXIT INT TERM

mkdir -p build/stress
declare -A passes skips slowest
tests=() done=0
# note TEST VERDICT SECONDS: one round's outcome of a test: passed, skipped or not.
note() {
  case $2 in
    passed) passes[$1]=$((${passes[$1]:-0} + 1)) ;;
    skipped) skips[$1]=$((${skips[$1]:-0} + 1)) ;;
  esac
  slowest[$1]=$(awk -v a="${slowest[$1]:-0}" -v b="$3" 'BEGIN { print (b > a ? b : a) }')
}

if $whole; then
  for round in $(seq "$rounds"); do
    junit=$PWD/build/stress/whole-$round.xml log=build/stress/whole-$round.log
    started=$SECONDS
    verdict=passed
    CI=true ctest --preset default --output-junit "$junit" > "$log" 2>&1 || verdict="FAILED (output in $log)"
    # Each test case's name, its time and whether it passed ("run") or was skipped.
    while read -r status took test; do
      case $status in run) status=passed ;; notrun) status=skipped ;; esac
      note "$test" "$status" "$took"
    done < <(sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)" status="\([a-z]*\)".*/\3 \2 \1/p' "$junit")
    [ "$verdict" = passed ] && rm -f "$log" "$junit"
    mapfile -t tests < <(printf '%s\n' "${!slowest[@]}" | sort)
    done=$round
    echo "stress-e2e: round $round/$rounds: the default preset $verdict in $((SECONDS - started)) s"
  done
else
  mapfile -t tests < <(ctest --test-dir build -N -R '^(window|windows|dist|web|editor)\.' | sed -n 's/^ *Test *#[0-9]*: *//p' |
    grep -E -- "$pattern")
  [ ${#tests[@]} -gt 0 ] || { echo "stress-e2e: no real-world tests in build/" >&2; exit 2; }
  for round in $(seq "$rounds"); do
    for test in "${tests[@]}"; do
      log=build/stress/$test-$round.log
      started=$(date +%s.%N)
      if CI=true ctest --test-dir build --output-on-failure -R "^${test//./\\.}\$" > "$log" 2>&1; then
        rm -f "$log"
        verdict=passed
      else
        verdict="FAILED (output in $log)"
      fi
      took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
      note "$test" "$verdict" "$took"
      echo "stress-e2e: round $round/$rounds: $test $verdict in $took s"
    done
    done=$round
  done
fi

