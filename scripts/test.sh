#!/usr/bin/env bash
# Everything `make test` runs, after the build: the unit, scenario and headless
# tests; the same again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(tail -n 1 build/.raylib-prefix)

ctest --preset default

[ -f build-asan/CMakeCache.txt ] || VORNAK_RAYLIB_PREFIX="$prefix" cmake --preset asan > /dev/null
cmake --build --preset asan -j 2
ctest --preset asan
