#!/usr/bin/env bash
# Makes the sheet of a stage with vornak-headless and vornak-picture, from any folder,
# and beside it the plot of its difficulty from vornak-playtest: by default stage1's,
# which docs/stages.md shows, docs/images/stage1-sheet.png and stage1-difficulty.png.
#   scripts/stage-sheet.sh [--no-difficulty] [STAGE | FILE [OUT.png]]
# STAGE is a name in stageData/ (of the folder you are in, else of the repository);
# FILE is a stage file anywhere, such as ~/stages/mine.lvl. OUT.png defaults to
# docs/images/STAGE-sheet.png for a stage of the repository, else NAME-sheet.png here;
# the plot is NAME-difficulty.png in OUT.png's folder, unless --no-difficulty.
# FRAMES=7200 (two minutes) by default; FROM=TIME starts at a moment of the stage, and
# the sheet is labelled with the stage's own time (the playtest plays it all); BUILD
# is the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD:-$root/build}" && pwd)
frames=${FRAMES:-7200}
fail() { echo "stage-sheet: $*" >&2; exit 2; }
difficulty=yes
words=()
for word in "$@"; do
  case "$word" in
    --no-difficulty) difficulty= ;;
    -*) fail "unknown option $word: scripts/stage-sheet.sh [--no-difficulty] [STAGE | FILE [OUT.png]]" ;;
    *) words+=("$word") ;;
  esac
done
[ "${#words[@]}" -le 2 ] || fail "too many words: scripts/stage-sheet.sh [--no-difficulty] [STAGE | FILE [OUT.png]]"
stage=${words[0]:-stage1}
tools=(vornak-headless vornak-picture ${difficulty:+vornak-playtest})
for tool in "${tools[@]}"; do [ -x "$build/$tool" ] || fail "no $build/$tool: build the game first"; done
[ -d "$root/resources" ] || fail "no $root/resources: build the game first"

# The stage file, and the name the game will know it by.
if [ -f "$stage" ]; then
  file=$stage
  name=$(basename "$stage"); name=${name%.lvl}; name=${name%.txt}
  out=${words[1]:-$name-sheet.png}
elif [ -f "stageData/$stage.lvl" ] && [ "$(pwd -P)" != "$(cd "$root" && pwd -P)" ]; then
  file=stageData/$stage.lvl name=$stage out=${words[1]:-$stage-sheet.png}
elif [ -f "$root/stageData/$stage.lvl" ]; then
  file=$root/stageData/$stage.lvl name=$stage out=${words[1]:-$root/docs/images/$stage-sheet.png}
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

# The playtest plays the whole stage as a player would (exit status 1 is a stage
# that it does not clear, still a playtest); its route is scratch.
[ -n "$difficulty" ] || exit 0
plot=$(dirname "$out")/$name-difficulty.png
status=0
(cd "$scratch" && "$build/vornak-playtest" "stageData/$name.lvl" --json --replay playtest.keys > playtest.json) ||
  status=$?
[ "$status" -le 1 ] || fail "vornak-playtest could not play $file (exit status $status)"
(cd "$scratch" && "$build/vornak-picture" playtest.json --difficulty "$plot" --name "$name")
echo "stage-sheet: wrote $plot"
