#!/usr/bin/env bash
# Makes the sheet of a stage with vornak-headless and vornak-picture: by default the
# sheet of stage1 that docs/stages.md shows, docs/images/stage1-sheet.png.
#   scripts/stage-sheet.sh [STAGE [OUT.png]]      (FRAMES=7200 by default: two minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
stage=${1:-stage1}
out=${2:-docs/images/$stage-sheet.png}
frames=${FRAMES:-7200}
[ -f "stageData/$stage.lvl" ] || { echo "stage-sheet: no stageData/$stage.lvl" >&2; exit 2; }
mkdir -p "$(dirname "$out")"

# The ship cannot be hit, so the sheet reaches the stage's end.
build/vornak-headless --stage "$stage" --untouchable --frames "$frames" --trace - |
  build/vornak-picture --sheet "$out" --name "$stage"
echo "stage-sheet: wrote $out"
