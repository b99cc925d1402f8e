#!/usr/bin/env bash
# Configures a CMake preset when it needs it and builds it on every core: the game's
# own build (default), the sanitizers' (asan), the fuzzers' (fuzz), Windows's
# (windows) or the browser's (web).
#   build.sh PRESET [CMAKE_BUILD_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cores.sh
preset=$1
shift
scripts/configure.sh "$preset"
# A preset's targets are named before make has regenerated its makefiles, so a target
# new since the last configure would be "no rule to make": they are regenerated first
# (a look at the CMake files' times when nothing changed).
folder=build
[ "$preset" = default ] || folder=build-$preset
cmake --build "$folder" --target cmake_check_build_system > /dev/null
# emscripten's tools find Debian's node modules (acorn) there, whatever node runs them.
[ "$preset" = web ] && export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build --preset "$preset" "$@"
