#!/usr/bin/env bash
# vornak-picture against the real window: still scenes are screenshot from the game
# and drawn by the tool from a headless trace of the same keys, and the two pictures
# are compared pixel by pixel. The share of pixels within a small tolerance is
# printed and held to a floor; with E2E_KEEP=1 the pictures and their difference
# stay in the scratch folder.
#   picture_test.sh GAME HEADLESS PICTURE RESOURCES_DIR
set -u
game=$1 headless=$2 picture=$3 resources=$4
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"

# Everything holds still once it is out: enemies of a kind that never fires, bullets
# with no momentum, at whole and half pixels, one enemy and one bullet larger than
# their pictures (the window repeats a texture past its edge). No enemy stands in the
# ship's column: the Z that picks the stage may still be held for its first frames
# in the window, and a shot would kill it there but not in the headless run.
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
e2e_shot title
e2e_tap z
# The background scrolls for 1,920 frames (32 s at full speed) and then stands
# still: the scene is still once two screenshots a second apart are the same.
sleep 31
e2e_shot stage
for i in $(seq 60); do
  sleep 1
  cp "$E2E_TMP/stage.png" "$E2E_TMP/before.png"
  e2e_shot stage
  e2e_same_region before stage 0 0 800 960 && break
done
e2e_check "the stage stands still" e2e_same_region before stage 0 0 800 960

# The same keys, headless: frame 0 is the title, frame 2100 is long after the scroll.
printf '0 Z\n' > "$E2E_TMP/pick.keys"
(cd "$E2E_GAME_DIR" && "$headless" --frames 2101 --keys "$E2E_TMP/pick.keys" --trace "$E2E_TMP/still.trace") ||
  e2e_fail "vornak-headless failed"
(cd "$E2E_GAME_DIR" && "$picture" "$E2E_TMP/still.trace" --frame 0 "$E2E_TMP/title-tool.png") ||
  e2e_fail "vornak-picture failed on the title"
(cd "$E2E_GAME_DIR" && "$picture" "$E2E_TMP/still.trace" --frame 2100 "$E2E_TMP/stage-tool.png") ||
  e2e_fail "vornak-picture failed on the stage"
for name in title stage stage-tool title-tool; do
  convert "$E2E_TMP/$name.png" -alpha off -depth 8 "PNG24:$E2E_TMP/$name.png"
done

echo "measure: title screen: $(match title 0)% of pixels exactly as the window, still stage: $(match stage 0)%"
share=$(match title)
echo "measure: title screen: $share% of pixels within $fuzz of the window"
e2e_check "the title matches the window" at_least "$share" "$floor_title"
share=$(match stage)
echo "measure: still stage: $share% of pixels within $fuzz of the window"
e2e_check "the still stage matches the window" at_least "$share" "$floor_stage"
e2e_finish
