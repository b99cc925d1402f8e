#!/usr/bin/env bash
# Makes the sheet of a stage with vornak-headless and vornak-picture, from any folder:
# by default the sheet of stage1 that docs/stages.md shows, docs/images/stage1-sheet.png.
#   scripts/stage-sheet.sh [STAGE | FILE [OUT.png]]
# STAGE is a name in stageData/ (of the folder you are in, else of the repository);
# FILE is a stage file anywhere, such as ~/stages/mine.lvl. OUT.png defaults to
# docs/images/STAGE-sheet.png for a stage of the repository, else NAME-sheet.png here.
# FRAMES=7200 (two minutes) by default; FROM=TIME starts at a moment of the stage, and
# the sheet is labelled with the stage's own time; BUILD is the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD:-$root/build}" && pwd)
frames=${FRAMES:-7200}
stage=${1:-stage1}
fail() { echo "stage-sheet: $*" >&2; exit 2; }
for tool in vornak-headless vornak-picture; do [ -x "$build/$tool" ] || fail "no $build/$tool: build the game first"; done
[ -d "$root/resources" ] || fail "no $root/resources: build the game first"

# The stage file, and the name the game will know it by.
if [ -f "$stage" ]; then
  file=$stage
  name=$(basename "$stage"); name=${name%.lvl}; name=${name%.txt}
  out=${2:-$name-sheet.png}
elif [ -f "stageData/$stage.lvl" ] && [ "$(pwd -P)" != "$(cd "$root" && pwd -P)" ]; then
  file=stageData/$stage.lvl name=$stage out=${2:-$stage-sheet.png}
elif [ -f "$root/stageData/$stage.lvl" ]; then
  file=$root/stageData/$stage.lvl name=$stage out=${2:-$root/docs/images/$stage-sheet.png}
else
  fail "no stage file $stage, and no stageData/$stage.lvl here or in $root"
fi
case "$out" in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$(dirname "$out")"

# The game reads stageData/NAME.lvl beside resources/: a scratch folder holds both.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/stageData"
cp "$file" "$scratch/stageData/$name.lvl"
ln -s "$root/resources" "$scratch/resources"
from=()
[ -z "${FROM:-}" ] || from=(--from "$FROM")

# The ship cannot be hit, so the sheet reaches the stage's end.
(cd "$scratch" && "$build/vornak-headless" --stage "$name" "${from[@]}" --untouchable --frames "$frames" --trace - |
  "$build/vornak-picture" --sheet "$out" --name "$name" "${from[@]}")
echo "stage-sheet: wrote $out"
