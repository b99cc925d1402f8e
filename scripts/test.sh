#!/usr/bin/env bash
# Everything `make test` runs, on every core: the set-up and the five builds; the
# unit, scenario, headless and real-window tests, with the Windows build under wine,
# the page in Chromium and the release archives, as many at once as there are cores;
# the unit and headless tests again under the address and undefined-behaviour
# sanitizers; a minute of fuzzing stage files beside twenty seconds each of fuzzing key
# scripts, replays, traces and language-server messages; and the long headless run.
# It ends with what each phase took and the ten slowest tests, also when a phase fails.
# `make unit` is the short loop: the unit and headless tests alone.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cores.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-test-run-XXXXXX")
began=$SECONDS

# phase NAME COMMAND...: runs COMMAND, noting when it started and how long it took.
phase() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  printf '%s\t%d\t%d\t%s\n' "$name" $((start - began)) $((SECONDS - start)) \
    "$([ $status = 0 ] && echo passed || echo FAILED)" >> "$work/phases"
  return $status
}

# together NAME COMMAND -- NAME COMMAND ...: the phases at once, each command a
# function or program with no arguments; their outputs are shown whole, one after
# another, once all have ended; fails when one failed.
together() {
  local names=() pids=() status=0 i=0
  while [ $# -gt 0 ]; do
    names+=("$1")
    phase "$1" "$2" > "$work/out-$i" 2>&1 &
    pids+=($!)
    i=$((i + 1))
    shift 2
    [ "${1:-}" != -- ] || shift
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
    cat "$work/out-$i"
  done
  return $status
}

# The table of the phases, and the ten slowest tests of the presets that ran.
summary() {
  echo
  echo "make test: the phases (on $(nproc) cores), in $((SECONDS - began)) s"
  [ -f "$work/phases" ] && awk -F '\t' '{ printf "  %-36s from %4d s  took %4d s  %s\n", $1, $2, $3, $4 }' "$work/phases"
  echo "make test: the ten slowest tests"
  local junit
  for junit in "$work"/*.junit; do
    [ -f "$junit" ] || continue
    sed -n "s/.*<testcase name=\"\([^\"]*\)\".* time=\"\([0-9.]*\)\".*/\2 \1 $(basename "$junit" .junit)/p" "$junit"
  done | sort -rn | head -n 10 | awk '{ printf "  %-66s %-8s %7.1f s\n", $2, $3, $1 }' || true
  rm -rf "$work"
}
trap summary EXIT

set_up() { make --no-print-directory setup SETUP_FOR="windows web"; }
build_default() { scripts/build.sh default; }
build_windows() { scripts/build.sh windows; }
build_web() { scripts/build.sh web; }
build_asan() { scripts/build.sh asan; }
build_fuzz() { scripts/build.sh fuzz; }
test_default() { ctest --preset default --output-junit "$work/default.junit"; }
test_asan() { ctest --preset asan --output-junit "$work/asan.junit"; }

# The stage fuzzer for a minute; beside it the four reader fuzzers, twenty seconds
# each, as many at once as the cores left allow.
stage_fuzzer() { tests/fuzz/run_fuzzer.sh build-fuzz/vornak-stage-fuzzer "${FUZZ_SECONDS:-60}"; }
reader_fuzzer() {
  tests/fuzz/run_fuzzer.sh "build-fuzz/vornak-$1-fuzzer" "${READER_FUZZ_SECONDS:-20}" \
    "tests/fuzz/$1-corpus" "tests/fuzz/$1.dict"
}
reader_fuzzers() {
  export -f reader_fuzzer
  printf '%s\n' keyscript replay trace message |
    xargs -P "$(($(nproc) > 2 ? $(nproc) - 1 : 1))" -I '{}' bash -c 'reader_fuzzer {} > "$0/fuzz-{}" 2>&1' "$work"
  local status=$?
  cat "$work"/fuzz-*
  return $status
}
# One hour of game time, twice side by side (two cores), with identical traces.
soak() { scripts/soak.sh; }

phase set-up set_up
phase "build default" build_default
together "build windows" build_windows -- "build web" build_web -- "build asan" build_asan -- "build fuzz" build_fuzz
phase "tests: default preset" test_default
phase "tests: asan preset" test_asan
# The soak beside the fuzzers when there are cores for all seven processes.
if [ "$(nproc)" -ge 7 ]; then
  together "fuzz: stage" stage_fuzzer -- "fuzz: readers" reader_fuzzers -- soak soak
else
  together "fuzz: stage" stage_fuzzer -- "fuzz: readers" reader_fuzzers
  phase soak soak
fi
