#!/usr/bin/env bash
# vornak-picture against the real window: the game saves its picture of a frame (F12,
# which the frame log names by its number), the tool draws the same frame from a
# headless trace of the same keys in the same frames, and the two pictures are
# compared pixel by pixel. The share of pixels within a small tolerance is printed and
# held to a floor; with E2E_KEEP=1 the pictures and their difference stay in the
# scratch folder. The still stage is also held against the window as X shows it.
#   picture_test.sh GAME HEADLESS PICTURE RESOURCES_DIR
set -u
game=$1 headless=$2 picture=$3 resources=$4
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"

# Everything holds still once it is out: enemies of a kind that never fires, bullets
# with no momentum, at whole and half pixels, one enemy and one bullet larger than
# their pictures (the window repeats a texture past its edge).
e2e_stage a-still "# nothing here moves
Sniper/150/200/40/0/0
Sniper/650/200/40/0/0
Core/200/320/90/0/0
Bullet/100/420/10/0/0
Bullet/300.5/450/10/0/0
Bullet/500/500/20/0/0
Bullet/700.25/430.75/10/0/0
Bullet/400/600/100/0/0
Bullet/200/650/6/0/0"
e2e_stage b-other "Sniper/100/100/30/0/0"

# The tolerance: a few levels per channel, for the GPU's blending, which rounds
# where raylib's ImageDraw truncates.
# Measured: 99.98% of the title and 100% of the still stage; the rest of the title is
# glyph edges, where the GPU and the tool pick neighbouring texels of the scaled font.
fuzz=3%
floor_title=99.5 floor_stage=99.5

# match NAME [FUZZ]: the share of pixels of the screenshot NAME.png and the tool's
# NAME-tool.png within the tolerance, in percent.
match() {
  local differing
  differing=$(compare -metric AE -fuzz "${2:-$fuzz}" "$E2E_TMP/$1.png" "$E2E_TMP/$1-tool.png" "$E2E_TMP/$1-diff.png" 2>&1)
  awk -v d="${differing%% *}" 'BEGIN { printf "%.3f\n", 100 - 100 * d / (800 * 960) }'
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

e2e_launch "$game" || exit 1

# The title moves from frame to frame: its picture is the one F12 saved, at its frame.
e2e_wait_frame 30
e2e_saved_shot title || exit 1
title_frame=$E2E_SAVED_FRAME

# The background scrolls for 1,920 frames and then stands still.
e2e_tap z
picked=$E2E_TAPPED
E2E_DEADLINE=600 e2e_wait_frame $((picked + 2000))
e2e_saved_shot stage || exit 1
stage_frame=$E2E_SAVED_FRAME
# Once F12's message has gone, the window as X shows it is that picture still.
e2e_wait_frame $((stage_frame + 150))
e2e_shot window
echo "measure: the title saved at frame $title_frame, Z seen at $picked, the still stage saved at $stage_frame"

# The same keys in the same frames, headless, from the window's frame log.
e2e_keys_seen "$E2E_TMP/window.keys"
(cd "$E2E_GAME_DIR" && "$headless" --frames $((stage_frame + 1)) --keys "$E2E_TMP/window.keys" \
  --trace "$E2E_TMP/still.trace" --frame-log "$E2E_TMP/headless-frames.log") || e2e_fail "vornak-headless failed"
shown() { awk -v last="$stage_frame" '$2 == "shown" && $1 <= last' "$1"; }
e2e_check "the headless run ran the window's screens with its keys, frame by frame" \
  cmp -s <(shown "$E2E_FRAMES") <(shown "$E2E_TMP/headless-frames.log")
(cd "$E2E_GAME_DIR" && "$picture" "$E2E_TMP/still.trace" --frame "$title_frame" "$E2E_TMP/title-tool.png") ||
  e2e_fail "vornak-picture failed on the title"
(cd "$E2E_GAME_DIR" && "$picture" "$E2E_TMP/still.trace" --frame "$stage_frame" "$E2E_TMP/stage-tool.png") ||
  e2e_fail "vornak-picture failed on the stage"
for name in title stage stage-tool title-tool window; do
  convert "$E2E_TMP/$name.png" -alpha off -depth 8 "PNG24:$E2E_TMP/$name.png"
done
e2e_check "the window shows the still stage as F12 saved it" e2e_same_region window stage 0 0 800 960

echo "measure: title screen: $(match title 0)% of pixels exactly as the window, still stage: $(match stage 0)%"
share=$(match title)
echo "measure: title screen: $share% of pixels within $fuzz of the window"
e2e_check "the title matches the window" at_least "$share" "$floor_title"
share=$(match stage)
echo "measure: still stage: $share% of pixels within $fuzz of the window"
e2e_check "the still stage matches the window" at_least "$share" "$floor_stage"
e2e_finish
