#!/usr/bin/env bash
# The author's keys in the real window: a stage opened at a later moment, waiting on
# its picture until a key of the game starts it, F1's boxes, P holding the picture, R
# putting the ship back at its start, F12's screenshot, T in a pause back to the title.
# Every run played leaves a replay that the headless runner accepts.
#   practice_test.sh GAME CLOSE_WINDOW HEADLESS RESOURCES_DIR
set -u
game=$1 close_window=$2 headless=$3 resources=$4
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"

# Nothing arrives for the first five seconds; then a still enemy and a still bullet.
e2e_stage later "Sleep/600
Sniper/200/300/40/0/0
Bullet/600/400/20/0/0
Sleep/60000"
e2e_launch "$game" --stage later --from 10 || exit 1

orange="255 161 0"
at_least() { [ "$1" -ge "$2" ]; }
at_most() { [ "$1" -le "$2" ]; }
# Pixels of the hostile bullet's picture: red well above green.
pink() {
  convert "$E2E_TMP/$1.png" -crop "$4x$5+$2+$3" +repage -fx 'r > 0.4 && r > 1.6 * g ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:
}

e2e_wait_log "the start to wait for the player" -1 '$2 == "shown" && $3 == "waiting"'
waiting=$E2E_AT
e2e_frames 30
e2e_check "and to go on waiting with no key held" e2e_log_line $((waiting + 29)) '$2 == "shown" && $3 == "waiting"'
e2e_shot opened
e2e_check "--from opens with the bullet already there" at_least "$(pink opened 590 390 20 20)" 100
e2e_check "the ship at its start" at_least "$(e2e_bright opened 368 752 64 96)" 150

e2e_tap F1
e2e_shot boxes
e2e_check "F1 draws the bullet's box, twice its picture" at_least "$(e2e_count boxes 579 379 43 43 $orange 10%)" 120
e2e_check "the status line at the foot" at_least "$(e2e_bright boxes 0 920 400 40)" 100
e2e_tap F1
e2e_tap z
e2e_check "Z starts the waiting run" e2e_log_line $((E2E_TAPPED - 1)) '$2 == "shown" && $3 == "stage"'

# Paused, the picture is held: the same a second of frames later. Going on, it moves
# again (the background scrolls).
e2e_tap p
e2e_check "P pauses the run" e2e_log_line $((E2E_TAPPED - 1)) '$2 == "shown" && $3 == "paused"'
e2e_shot paused-a
e2e_frames 60
e2e_shot paused-b
e2e_check "P holds the picture" e2e_same_region paused-a paused-b 0 0 800 960
e2e_tap p
e2e_check "P again goes on" e2e_log_line $((E2E_TAPPED - 1)) '$2 == "shown" && $3 == "stage"'
e2e_frames 30
e2e_shot going
e2e_check "and the picture moves again" e2e_differ_region paused-b going 0 0 800 960

e2e_hold_until_moved Left moved
e2e_check "Left moved the ship away" at_most "$(e2e_bright moved 368 752 64 96)" 30
e2e_tap r
e2e_shot again
e2e_check "R puts the ship back at its start" at_least "$(e2e_bright again 368 752 64 96)" 150
e2e_check "at the same moment" at_least "$(pink again 590 390 20 20)" 100
e2e_check "waiting for the player again" e2e_log_line $(($(e2e_frame) - 1)) '$2 == "shown" && $3 == "waiting"'
e2e_tap Left

# The frame log names the picture once it is written whole.
e2e_tap F12
e2e_wait_log "the screenshot to be written" $((E2E_TAPPED - 1)) '$2 == "TakeScreenshot"'
shot=$(echo "$E2E_LINE" | sed 's/^[0-9]* TakeScreenshot "\(.*\)"$/\1/')
size=$(identify -format '%wx%h' "$E2E_GAME_DIR/$shot" 2> /dev/null)
e2e_check "F12 writes a PNG of 800 x 960 ($shot: $size)" [ "$size" = 800x960 ]

# T in a pause ends the run and goes back to the title; the close request then ends
# the game there. Two runs: the one R ended and the one T ended.
e2e_tap p
e2e_tap t
e2e_check "T in the pause goes back to the title" e2e_log_line $((E2E_TAPPED - 1)) '$2 == "shown" && $3 == "title"'
e2e_hold_for Right 30
"$close_window" "$E2E_WINDOW"
e2e_wait_exit
e2e_check "the close request ends the game" [ "$E2E_STATUS" = 0 ]
replays=$(ls "$E2E_GAME_DIR"/replays/later_*.keys 2> /dev/null | wc -l)
e2e_check "two runs left two replays ($replays)" [ "$replays" -eq 2 ]
for replay in "$E2E_GAME_DIR"/replays/later_*.keys; do
  verdict=$(cd "$E2E_GAME_DIR" && "$headless" --verify "$replay")
  e2e_check "the replay verifies: $verdict" [ $? -eq 0 ]
done
e2e_finish
