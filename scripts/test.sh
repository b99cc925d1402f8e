#!/usr/bin/env bash
# Everything `make test` runs, after the build: the unit, scenario, headless and
# real-window tests, with the Windows build under wine, the page in Chromium and the
# release archives, two at a time where they are independent;
# the unit and headless tests again under the address and undefined-behaviour
# sanitizers; a minute of fuzzing stage files beside twenty seconds each of fuzzing
# key scripts, replays, traces and language-server messages; and the long headless
# run. `make unit` is the short loop: the unit and headless tests alone.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/side-by-side.sh

# The Windows game and headless runner, which the default preset's tests run under wine.
scripts/configure.sh windows
cmake --build --preset windows

# The page and the headless runner for node, which the default preset's web tests run.
scripts/configure.sh web
NODE_PATH=/usr/share/nodejs cmake --build --preset web

ctest --preset default

scripts/configure.sh asan
cmake --build --preset asan
ctest --preset asan

scripts/configure.sh fuzz
cmake --build --preset fuzz
# The stage fuzzer on one core, the four reader fuzzers in turn on the other.
reader_fuzzers() {
  local reader
  for reader in keyscript replay trace message; do
    tests/fuzz/run_fuzzer.sh "build-fuzz/vornak-$reader-fuzzer" "${READER_FUZZ_SECONDS:-20}" \
      "tests/fuzz/$reader-corpus" "tests/fuzz/$reader.dict" || return 1
  done
}
side_by_side tests/fuzz/run_fuzzer.sh build-fuzz/vornak-stage-fuzzer "${FUZZ_SECONDS:-60}" -- reader_fuzzers

# One hour of game time, twice side by side, with identical traces.
scripts/soak.sh
