#!/usr/bin/env bash
# scripts/stage-sheet.sh from a folder that is not the repository: a stage file kept
# anywhere (a space in its path, a .txt name), a name in the stageData/ of the folder
# it runs in, a run from a moment, a missing stage; and the difficulty plot beside
# each sheet, unless --no-difficulty.
#   stage_sheet_test.sh REPO_DIR BUILD_DIR
set -u
repo=$1 build=$2
. "$(dirname "$0")/../support/checks.sh"
# A PNG's width and height from its header.
size() { od -An -tu1 -j16 -N8 "$1" 2> /dev/null | awk '{ printf "%dx%d", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'; }
sheet() { (cd "$work/elsewhere" && BUILD=$build FRAMES=${FRAMES:-300} bash "$repo/scripts/stage-sheet.sh" "$@"); }

mkdir -p "$work/elsewhere/my stages" "$work/elsewhere/stageData"
printf '# mine\nSleep/120\nBullet/400/-20/10/0/3\n' > "$work/elsewhere/my stages/first try.txt"
cp "$work/elsewhere/my stages/first try.txt" "$work/elsewhere/stageData/local.lvl"

said=$(sheet "my stages/first try.txt") || fail "a stage file outside stageData/ gave no sheet"
# 300 frames, a frame every 2 s: three thumbnails of 200 x 240 in a row. The plot of
# its few seconds has the narrowest width.
[ "$(size "$work/elsewhere/first try-sheet.png")" = 632x334 ] || fail "the file's sheet is $(size "$work/elsewhere/first try-sheet.png")"
[ "$(size "$work/elsewhere/first try-difficulty.png")" = 800x344 ] ||
  fail "the file's plot is $(size "$work/elsewhere/first try-difficulty.png")"
case "$said" in *"wrote $work/elsewhere/first try-difficulty.png"*) ;; *) fail "the plot is not said: $said" ;; esac
sheet local out/local.png > /dev/null || fail "a stage in the folder's own stageData/ gave no sheet"
[ -s "$work/elsewhere/out/local.png" ] || fail "no out/local.png"
[ -s "$work/elsewhere/out/local-difficulty.png" ] || fail "no out/local-difficulty.png beside out/local.png"
FRAMES=120 sheet --no-difficulty stage1 "$work/from.png" > /dev/null &&
  FROM=1:00 FRAMES=120 sheet stage1 "$work/later.png" --no-difficulty > /dev/null ||
  fail "stage1 of the repository gave no sheet"
cmp -s "$work/from.png" "$work/later.png" && fail "a sheet from 1:00 is the sheet from the start"
[ -e "$work/stage1-difficulty.png" ] && fail "--no-difficulty made a plot"

err=$(sheet --colour stage1 2>&1 > /dev/null); status=$?
[ "$status" -eq 2 ] || fail "an unknown option exited $status, not 2"
case "$err" in *"unknown option --colour"*) ;; *) fail "an unknown option says '$err'" ;; esac

err=$(sheet "no such stage" 2>&1 > /dev/null); status=$?
[ "$status" -eq 2 ] || fail "a missing stage exited $status, not 2"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "a missing stage: not one line: $err"
case "$err" in *"no stage file no such stage"*) ;; *) fail "a missing stage says '$err'" ;; esac

checks_finish "stage-sheet"
