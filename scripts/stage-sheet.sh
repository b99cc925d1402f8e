#!/usr/bin/env bash
# Makes the sheet of a stage with vornak-headless and vornak-picture: by default the
# sheet of stage1 that docs/stages.md shows, docs/images/stage1-sheet.png.
#   scripts/stage-sheet.sh [STAGE [OUT.png]]      (FRAMES=7200 by default: two minutes)
# With a runner that knows --stage and --untouchable the ship lives through the whole
# stage; an older runner picks the stage on the title, and the sheet ends at the
# ship's first hit.
set -euo pipefail
cd "$(dirname "$0")/.."
stage=${1:-stage1}
out=${2:-docs/images/$stage-sheet.png}
frames=${FRAMES:-7200}
[ -f "stageData/$stage.lvl" ] || { echo "stage-sheet: no stageData/$stage.lvl" >&2; exit 2; }
mkdir -p "$(dirname "$out")"

if build/vornak-headless --stage "$stage" --untouchable --frames 0 > /dev/null 2>&1; then
  build/vornak-headless --stage "$stage" --untouchable --frames "$frames" --trace - |
    build/vornak-picture --sheet "$out" --name "$stage"
else
  # The title lists the stages sorted byte by byte; Down moves the highlight on a
  # fresh press, so every other frame.
  place=$(cd stageData && LC_ALL=C ls | grep -n -x -F "$stage.lvl" | cut -d: -f1)
  keys=$(mktemp)
  trap 'rm -f "$keys"' EXIT
  for ((i = 1; i < place; i++)); do echo "$((2 * i - 1)) DOWN"; done > "$keys"
  echo "$((2 * place - 2)) Z" >> "$keys"
  build/vornak-headless --frames "$((frames + 2 * place))" --keys "$keys" --trace - |
    build/vornak-picture --sheet "$out" --name "$stage"
fi
echo "stage-sheet: wrote $out"
