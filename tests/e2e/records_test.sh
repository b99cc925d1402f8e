#!/usr/bin/env bash
# The player's records in the real window: a folder of replays that the game made, with
# a few planted beside them that are no records, and the title's bests and the death
# screen's lines as the window shows them. Each picture is the one F12 saved at a frame
# the frame log names; the same keys in the same frames, headless, give the trace of
# that frame, whose texts are checked, and vornak-picture's drawing of it, which is
# held against the window's picture, whole and where the records are.
#   records_test.sh GAME HEADLESS PICTURE RESOURCES_DIR
set -u
game=$1 headless=$2 picture=$3 resources=$4
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"
e2e_need xprop

# Two drifters over the ship for two shots to kill, two bullets standing in its graze
# box and one falling onto its heart, which grazes it first: with Z held from the start
# the run kills both and ends in its frame 80, 115 points; Z held for six frames scores
# one kill, 65; no keys, the grazes alone, 15.
two_kills_three_grazes="Sniper/392/500/20/0/0
Sniper/392/300/20/0/0
Bullet/420/804/4/0/0
Bullet/384/804/4/0/0
Bullet/404/6/4/0/10"
e2e_stage a-kills "$two_kills_three_grazes"
e2e_stage b-edited "$two_kills_three_grazes"

# record NAME STAGE KEYS [ARGS...]: a run of the game, headless, kept in replays/ as the
# game keeps it, and copied to NAME; the copy is taken out again by the caller's choice.
record() {
  local name=$1 stage=$2 keys=$3 before
  shift 3
  printf '%s\n' "$keys" > "$E2E_TMP/$name.keys"
  before=$(ls "$E2E_GAME_DIR/replays" 2> /dev/null)
  (cd "$E2E_GAME_DIR" && "$headless" --stage "$stage" --record --frames 200 --keys "$E2E_TMP/$name.keys" "$@") ||
    e2e_fail "vornak-headless did not record $name"
  RECORDED=$E2E_GAME_DIR/replays/$(comm -13 <(echo "$before") <(ls "$E2E_GAME_DIR/replays"))
}

mkdir -p "$E2E_GAME_DIR/replays"
record one-kill a-kills "0-5 Z"
record grazes a-kills ""
# A header that claims more than its keys reach.
sed 's/^# score: 15$/# score: 500/' "$RECORDED" > "$E2E_GAME_DIR/replays/a-kills_faked_score-500.keys"
# A practice start and an untouchable ship are no records of the whole stage.
record practice a-kills "0-200 Z" --from 0.02
record untouchable a-kills "0-200 Z" --untouchable
# The stage edited since its best run: that run is of an earlier version.
record earlier b-edited "0-200 Z"
e2e_stage b-edited "$two_kills_three_grazes
# harder soon"
record since b-edited ""
# Damaged files: a replay cut short after its header, and bytes that are no text.
head -n 3 "$RECORDED" > "$E2E_GAME_DIR/replays/b-edited_cut-short.keys"
printf '\211PNG\r\n\032\n\0\0' > "$E2E_GAME_DIR/replays/b-edited_noise.keys"

# The headless runs start from the folder as the window found it.
cp -r "$E2E_GAME_DIR" "$E2E_TMP/headless"

fuzz=3%
# Measured: 99.9% of each picture, and 98.5% or more of the records' own regions, are
# within the tolerance; the rest is glyph edges, where the GPU and the tool pick
# neighbouring texels of the scaled font.
floor_whole=99.5 floor_region=95
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

e2e_launch "$game" || exit 1

# The window checks its replays between frames: the bests come a moment after the
# first frame at most. Both rows' bests, in the column at x 124, are there once the
# window shows them beside both names, in each row's colour.
red="230 41 55" white="245 245 245"
bests_shown() {
  e2e_shot title-wait
  local a b
  a=$(e2e_count title-wait 124 130 150 16 $red 20%) b=$(e2e_count title-wait 124 150 150 16 $white 10%)
  E2E_SEEN="$a and $b pixels of the rows' colours where the bests go"
  [ "$a" -ge 20 ] && [ "$b" -ge 20 ]
}
e2e_until "the title's bests" bests_shown
e2e_saved_shot title || exit 1
title_frame=$E2E_SAVED_FRAME

# a-kills with Z held from the title on: its two kills, a new best; let go on the death
# screen, then Z again goes back to a title with the new best.
e2e_hold z
e2e_wait_log "the death screen" "$E2E_AT" '$2 == "shown" && $3 == "death"' || exit 1
e2e_release z
e2e_saved_shot death || exit 1
death_frame=$E2E_SAVED_FRAME
e2e_tap z
e2e_wait_log "the title again" "$E2E_TAPPED" '$2 == "shown" && $3 == "title"' || exit 1
e2e_frames 2
e2e_saved_shot title-again || exit 1
again_frame=$E2E_SAVED_FRAME
echo "measure: the title saved at frame $title_frame, the death screen at $death_frame, the title again at $again_frame"

# The window made small, at 0.625 of the playfield: the records' text grows to stay
# readable there, and the window tells the window manager how small it may go.
small=500x600
xdotool windowsize "$E2E_WINDOW" 500 600
e2e_wait_log "a frame drawn at $small" "$(e2e_frame)" "\$2 == \"shown\" && \$4 == \"$small\"" || exit 1
resized_frame=$E2E_AT
e2e_saved_shot small || exit 1
small_frame=$E2E_SAVED_FRAME

# The same keys in the same frames, headless, from the window's frame log.
e2e_keys_seen "$E2E_TMP/window.keys"
(cd "$E2E_TMP/headless" && "$headless" --record --frames $((again_frame + 1)) --keys "$E2E_TMP/window.keys" \
  --trace "$E2E_TMP/records.trace" --frame-log "$E2E_TMP/headless-frames.log") || e2e_fail "vornak-headless failed"
shown() { awk -v last="$again_frame" '$2 == "shown" && $1 <= last' "$1"; }
e2e_check "the headless run ran the window's screens with its keys, frame by frame" \
  cmp -s <(shown "$E2E_FRAMES") <(shown "$E2E_TMP/headless-frames.log")

# The same again for the small window's frames, laid out for its size.
(cd "$E2E_TMP/headless" && "$headless" --record --frames $((small_frame + 1)) --keys "$E2E_TMP/window.keys" \
  --window $small --trace "$E2E_TMP/small.trace" --frame-log "$E2E_TMP/small-frames.log") ||
  e2e_fail "vornak-headless --window failed"
shown_small() { awk -v from="$resized_frame" -v last="$small_frame" '$2 == "shown" && $1 >= from && $1 <= last' "$1"; }
e2e_check "and for the small window's frames, as the window's at $small" \
  cmp -s <(shown_small "$E2E_FRAMES") <(shown_small "$E2E_TMP/small-frames.log")

# texts FRAME [TRACE]: the trace's texts of that frame, one a line.
texts() {
  awk -v want="frame $1" '/^frame / { on = ($0 == want) } on && /^DrawTextEx / {
    sub(/^DrawTextEx /, ""); print }' "$E2E_TMP/${2:-records}.trace"
}
has_text() { texts "$1" | grep -qxF -- "$2"; }
lacks_text() { ! texts "$1" | grep -qF -- "$2"; }

traced_white="$white 255" traced_red="$red 255" yellow="253 249 0 255" orange="255 161 0 255"
# Beside the names: a-kills' best of its own, not the faked header's, the practice
# start's or the untouchable ship's; b-edited's of its file as it is now.
e2e_check "the title gives a-kills its best, 65" has_text "$title_frame" "\"best 000000065\" 124 130 15 3 $traced_red"
e2e_check "and b-edited the best of its file as it is, 15" has_text "$title_frame" \
  "\"best 000000015\" 124 150 15 3 $traced_white"
e2e_check "and no other best" [ "$(texts "$title_frame" | grep -c '^"best ')" = 2 ]
e2e_check "the death screen sets the run against that best" has_text "$death_frame" \
  "\"best: 000000065\" 10 85 15 3 $yellow"
e2e_check "and calls it a new best" has_text "$death_frame" "\"a new best!\" 10 105 15 3 $orange"
e2e_check "its figures: the time survived" has_text "$death_frame" "\"time survived: 0:01.35\" 10 140 20 3 $traced_white"
e2e_check "two kills" has_text "$death_frame" "\"kills: 2\" 10 166 20 3 $traced_white"
e2e_check "three grazes" has_text "$death_frame" "\"grazes: 3\" 10 192 20 3 $traced_white"
e2e_check "the shots" has_text "$death_frame" "\"shots: 20 fired, 2 hit\" 10 218 20 3 $traced_white"
e2e_check "the closest call" has_text "$death_frame" "\"closest call: 8 px, at 0:00.01\" 10 244 20 3 $traced_white"
e2e_check "and no earlier version's line" lacks_text "$death_frame" "earlier version"
e2e_check "the title that comes back has the window's run as a-kills' best" has_text "$again_frame" \
  "\"best 000000115\" 124 130 15 3 $traced_red"
e2e_check "in the small window, the bests are 20 high, 12.5 on screen" \
  [ "$(texts "$small_frame" small | grep -c '^"best 000000[01]15" 124 1[35]0 20 3 ')" = 2 ]
e2e_check "the window goes no smaller than 480 x 576" \
  grep -q 'minimum size: 480 by 576' <(xprop -id "$E2E_WINDOW" WM_NORMAL_HINTS)

# In the small picture, the best's red pixels span its width at its new size: "best
# 000000115" is 179 pixels wide at 20, 112 on screen, where at 15 it would be 90.
red_span() {
  convert "$E2E_TMP/small.png" -crop 160x12+70+81 +repage -fill black -fuzz 10% -opaque white \
    -fill white -fuzz 20% -opaque "rgb(${red// /,})" -fill black +opaque white -fuzz 0 -format '%@' info: |
    awk -F '[x+]' '{ print $1 }'
}
span=$(red_span)
echo "measure: in the $small window the best's glyphs span $span pixels"
within() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
e2e_check "the small window shows the best at its new size" within "$span" 104 116

# The tool's drawing of each frame against the window's picture: whole, and where the
# records are (the bests' column; the death screen's lines under the score).
declare -A saved=([title]=$title_frame [death]=$death_frame [title-again]=$again_frame)
for name in title death title-again; do
  (cd "$E2E_GAME_DIR" && "$picture" "$E2E_TMP/records.trace" --frame "${saved[$name]}" "$E2E_TMP/$name-tool.png") ||
    e2e_fail "vornak-picture failed on $name"
  for picture_name in "$name" "$name-tool"; do
    convert "$E2E_TMP/$picture_name.png" -alpha off -depth 8 "PNG24:$E2E_TMP/$picture_name.png"
  done
done

# share NAME W H X Y: the share of the region's pixels within the tolerance, in percent.
share() {
  local differing
  differing=$(compare -metric AE -fuzz "$fuzz" "$E2E_TMP/$1.png[$2x$3+$4+$5]" "$E2E_TMP/$1-tool.png[$2x$3+$4+$5]" \
    "$E2E_TMP/$1-diff.png" 2>&1)
  awk -v d="${differing%% *}" -v n=$(($2 * $3)) 'BEGIN { printf "%.3f\n", 100 - 100 * d / n }'
}
# Name, the region, and the colour of the records' text in it.
for case in "title 150 40 124 130 $red 20%" "death 420 180 10 85 $white 10%" "title-again 150 20 124 130 $red 20%"; do
  read -r name w h x y r g b tolerance <<< "$case"
  whole=$(share "$name" 800 960 0 0) region=$(share "$name" "$w" "$h" "$x" "$y")
  echo "measure: $name: $whole% of the picture, $region% of the records' region within $fuzz of the window"
  e2e_check "the window's $name is the tool's drawing of its trace" at_least "$whole" "$floor_whole"
  e2e_check "and so are its records ($w x $h at $x, $y)" at_least "$region" "$floor_region"
  e2e_check "which are drawn there" [ "$(e2e_count "$name" "$x" "$y" "$w" "$h" "$r" "$g" "$b" "$tolerance")" -ge 100 ]
done
e2e_finish
