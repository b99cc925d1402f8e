#!/usr/bin/env bash
# Makes the pictures of the patterns that docs/stages.md shows: each pattern of
# `vornak-pattern --help`, as its example prints it, played by vornak-headless and
# drawn by vornak-picture at a frame where its shape is plain, into
# docs/images/pattern-NAME.png.
#   scripts/pattern-pictures.sh            (BUILD is the build folder, build/ by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD:-$root/build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/stageData"
ln -s "$root/resources" "$scratch/resources"

# The frame of each picture, counted from the stage's first (0), as the trace counts it.
declare -A frame=([ring]=40 [fan]=50 [wall]=90 [stream]=150 [spiral]=150)
"$build/vornak-pattern" --help | grep '^ *vornak-pattern [a-z]* ' | while read -r -a words; do
  name=${words[1]}
  { echo "# $name"; "$build/vornak-pattern" "${words[@]:1}"; echo "Sleep/600"; } > "$scratch/stageData/$name.lvl"
  (cd "$scratch" && "$build/vornak-headless" --stage "$name" --untouchable --frames $((frame[$name] + 1)) --trace - |
    "$build/vornak-picture" --frame "${frame[$name]}" "$root/docs/images/pattern-$name.png")
  echo "pattern-pictures: docs/images/pattern-$name.png: ${words[*]}, frame ${frame[$name]}"
done
