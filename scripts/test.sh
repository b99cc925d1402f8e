#!/usr/bin/env bash
# Everything `make test` runs, after the build: the unit, scenario and headless
# tests; the same again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
ctest --preset default

scripts/configure.sh asan
cmake --build --preset asan -j 2
ctest --preset asan
