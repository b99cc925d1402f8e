#!/usr/bin/env bash
# The game follows the stage file as an editor saves it, in the real window: saved in
# place, by a new file renamed over it, and by deleting it and writing it again, the
# new text plays from the same moment within a few looks at the file; a file that has
# gone keeps the run going. The file lives outside stageData/ (--stage-file). Each
# save's time to the first frame of the new text is printed, as a figure, not a test.
#   follow_test.sh GAME CLOSE_WINDOW RESOURCES_DIR
set -u
game=$1 close_window=$2 resources=$3
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"

# The look interval of shell/author/follow.h.
looks=10
file=$E2E_TMP/elsewhere/watched.lvl
mkdir -p "$(dirname "$file")"
# Nothing for a second; then a still bullet at X, 400.
stage() { printf 'Sleep/120\nBullet/%s/400/20/0/0\nSleep/60000\n' "$1"; }
stage 600 > "$file"

# The game's own command line: each refusal one line on standard error, exit status 2.
refused() {
  local want=$1 err status
  shift
  err=$(cd "$E2E_GAME_DIR" && "$game" "$@" 2>&1 > /dev/null)
  status=$?
  local good=no
  [ "$status" -eq 2 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ "${err#*"$want"}" != "$err" ] && good=yes
  e2e_check "vornak $*: refused ($status: $err)" [ "$good" = yes ]
}
refused "--stage-file: no stage file" --stage-file "$E2E_TMP/missing.lvl"
refused "--from-line goes without --from" --stage-file "$file" --from 1 --from-line 2
refused "--from-line needs a line number" --stage-file "$file" --from-line 0

# The game keeps its copy of the file in a scratch folder of the temporary folder.
mkdir -p "$E2E_TMP/tmp"
e2e_launch env TMPDIR="$E2E_TMP/tmp" "$game" --stage-file "$file" --from 3 || exit 1

at_least() { [ "$1" -ge "$2" ]; }
at_most() { [ "$1" -le "$2" ]; }
pink() {
  convert "$E2E_TMP/$1.png" -crop "$4x$5+$2+$3" +repage -fx 'r > 0.4 && r > 1.6 * g ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:
}
e2e_shot opened
e2e_check "--stage-file opens with the bullet at 600" at_least "$(pink opened 590 390 20 20)" 100

in_place() { stage "$1" > "$file"; }
by_rename() { stage "$1" > "$file.new" && mv "$file.new" "$file"; }
delete_then_write() { rm "$file" && stage "$1" > "$file"; }

x=600
for save in in_place by_rename delete_then_write in_place; do
  e2e_hold_until_moved Left "moved-$save"
  old=$x
  x=$((x == 600 ? 200 : 600))
  before=$(e2e_frame)
  started=$(date +%s%N)
  "$save" "$x"
  e2e_wait_log "the $save save to be taken" "$before" '$2 == "FileChanged"' || continue
  changed=$E2E_AT
  e2e_wait_log "the first frame of the new text" $((changed - 1)) '$2 == "shown"'
  ended=$(date +%s%N)
  echo "figure: $save: $(((ended - started) / 1000000)) ms from the save to the new text shown, frame $before to $changed"
  # Two looks, or three when a look falls inside the save; and the frame under way.
  e2e_check "$save: taken within three looks ($before to $changed)" at_most $((changed - before)) $((3 * looks + 2))
  e2e_shot "saved-$save"
  e2e_check "$save: the ship back at its start" at_least "$(e2e_bright "saved-$save" 368 752 64 96)" 150
  e2e_check "$save: the new bullet at $x" at_least "$(pink "saved-$save" $((x - 10)) 390 20 20)" 100
  e2e_check "$save: the old one gone" at_most "$(pink "saved-$save" $((old - 10)) 390 20 20)" 10
done

# Gone: said once, and the run goes on (once started: a save's new try waits on its
# moment for the player, as the first did).
e2e_hold_until_moved Left moved-gone
before=$(e2e_frame)
rm "$file"
e2e_wait_log "the file to be missed" "$before" '$2 == "FileGone"'
gone=$E2E_AT
e2e_frames $((3 * looks))
e2e_check "a file that has gone keeps the run going" e2e_log_line "$((gone + 2 * looks))" '$2 == "shown" && $3 == "stage"'
e2e_check "and is told once" [ "$(grep -c ' FileGone ' "$E2E_FRAMES")" -eq 1 ]
kill -0 "$E2E_GAME" 2> /dev/null
e2e_check "the game is still running" [ $? -eq 0 ]
replays=$(ls "$E2E_GAME_DIR"/replays/watched_*.keys 2> /dev/null | wc -l)
e2e_check "each save ended its try's replay ($replays)" [ "$replays" -ge 4 ]
"$close_window" "$E2E_WINDOW"
e2e_wait_exit
e2e_check "the close request ends the game" [ "$E2E_STATUS" = 0 ]
e2e_check "and its scratch folder goes with it" [ -z "$(ls -A "$E2E_TMP/tmp")" ]
e2e_finish
