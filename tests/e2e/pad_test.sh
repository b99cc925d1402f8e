#!/usr/bin/env bash
# A pad in the real window: a virtual controller, plugged into the running game's own
# process (virtual_pad, through LD_PRELOAD), picked up while the game runs; its Back
# mutes, A confirms and fires, the d-pad and the stick move (a lean within the dead
# zone does not), the right shoulder and trigger focus, Start pauses; pulled out, it
# lets go of what it held, the keyboard still works, and plugged in again it works.
# The run that the window's close request ends leaves a replay that verifies.
#   pad_test.sh GAME VIRTUAL_PAD CLOSE_WINDOW HEADLESS RESOURCES_DIR
set -u
game=$1 virtual_pad=$2 close_window=$3 headless=$4 resources=$5
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"

# One still enemy that never fires, and nothing else for ten minutes.
e2e_stage padded "Sniper/700/100/30/0/0
Sleep/60000"
export VIRTUAL_PAD_COMMANDS=$E2E_TMP/pad-commands
: > "$VIRTUAL_PAD_COMMANDS"
e2e_launch env LD_PRELOAD="$virtual_pad" "$game" || exit 1

red="230 41 55"
at_least() { [ "$1" -ge "$2" ]; }
at_most() { [ "$1" -le "$2" ]; }

# pad COMMAND...: hands the virtual pad a command and waits until the game's process
# has acted on it and shown a frame since; PAD_SAID is what the pad said of it.
pad() {
  local before
  before=$(wc -l < "$E2E_GAME_LOG")
  echo "$*" >> "$VIRTUAL_PAD_COMMANDS"
  answered() {
    PAD_SAID=$(tail -n +$((before + 1)) "$E2E_GAME_LOG" | grep -F "virtual pad: " | grep -F ": $*" |
      tail -n 1 | sed 's/^[^ ]* virtual pad: //; s/: [^:]*$//')
    E2E_SEEN="the game's log: $(tail -n 1 "$E2E_GAME_LOG")"
    [ -n "$PAD_SAID" ]
  }
  e2e_until "the pad to act on \"$*\"" answered "$@" || PAD_SAID="no answer"
  case $PAD_SAID in
    done | detached | "attached as a game controller") ;;
    *) e2e_fail "the pad did not do \"$*\": $PAD_SAID" ;;
  esac
  e2e_frames 2
}

# pad_key HELD KEY COMMAND...: a pad command, then a wait until the game has seen the
# key it stands for held (1) or let go (0).
pad_key() {
  local held=$1 key=$2 now
  shift 2
  now=$(e2e_frame)
  pad "$@"
  e2e_key_seen "$key" "$held" "$now"
}
pad_tap() { pad_key 1 "$2" button "$1" 1; pad_key 0 "$2" button "$1" 0; }

# settle NAME TEST LIMIT MEASURE...: screenshots NAME until MEASURE NAME passes TEST
# (at_least or at_most) LIMIT; SETTLED is the last measure.
settle() {
  local name=$1 test=$2 limit=$3
  shift 3
  settled() {
    e2e_shot "$name"
    SETTLED=$("$@" "$name")
    E2E_SEEN="$SETTLED from $*"
    "$test" "$SETTLED" "$limit"
  }
  e2e_until "$name: $* $test $limit" settled "$@"
}

# The ship's bright pixels in a band of the bottom rows: left, start, right.
ship_left() { e2e_bright "$1" 0 752 300 96; }
ship_home() { e2e_bright "$1" 368 752 64 96; }
ship_right() { e2e_bright "$1" 500 752 300 96; }
wait_ship() { settle "$1" at_least 150 "ship_$2"; }

# Plugged in while the title shows.
e2e_shot title
pad attach
e2e_check "the pad is taken as a game controller ($PAD_SAID)" [ "$PAD_SAID" = "attached as a game controller" ]

pad_tap BACK m
e2e_shot muted
e2e_check "Back changes the mute line" e2e_differ_region title muted 10 90 400 20
pad_tap BACK m
e2e_shot unmuted
e2e_check "Back again restores it" e2e_same_region title unmuted 10 90 400 20

pad_tap A z
wait_ship start home
e2e_check "A starts the stage: the ship at its start" at_least "$SETTLED" 150

# A lean within the dead zone (0.4 of the way) leaves the ship where it was: for half
# a second of frames the game sees no arrow held.
pad axis LEFTX -13000
leaned_at=$(e2e_frame)
e2e_frames 30
e2e_shot leaned
pad axis LEFTX 0
e2e_check "a small lean of the stick holds no arrow" \
  e2e_not e2e_log_line "$leaned_at" '$2 == "shown" && / (LEFT|RIGHT|UP|DOWN)( |$)/'
e2e_check "and leaves the ship where it was" at_least "$(ship_home leaned)" 150

# A held: shots fly up from the ship.
shots() { e2e_bright "$1" 300 100 200 600; }
e2e_shot quiet
before=$(shots quiet)
pad_key 1 z button A 1
settle firing at_least $((before + 100)) shots
pad_key 0 z button A 0
e2e_check "A fires: bright pixels above the ship $before -> $SETTLED" at_least "$SETTLED" $((before + 100))

# The right shoulder button and the right trigger each draw the red ring round the
# still ship: its red pixels grow by the ring's.
ring() { e2e_count "$1" 370 770 60 60 $red 15%; }
e2e_shot calm
calm=$(ring calm)
for focus in "button RIGHTSHOULDER 1|button RIGHTSHOULDER 0" "axis RIGHTTRIGGER 32767|axis RIGHTTRIGGER -32768"; do
  pad_key 1 Shift_L ${focus%|*}
  settle focus at_least $((calm + 100)) ring
  focused=$SETTLED
  pad_key 0 Shift_L ${focus#*|}
  settle unfocused at_most $((calm + 20)) ring
  let_go=$SETTLED
  e2e_check "${focus%|*} draws the red ring: $calm -> $focused" at_least "$focused" $((calm + 100))
  e2e_check "letting go of it takes the ring away: $let_go" at_most "$let_go" $((calm + 20))
done

pad_tap START p
e2e_check "Start pauses the run" e2e_log_line $((E2E_AT - 1)) '$2 == "shown" && $3 == "paused"'
e2e_shot paused-a
e2e_frames 60
e2e_shot paused-b
e2e_check "Start holds the picture" e2e_same_region paused-a paused-b 0 0 800 960
pad_tap START p
e2e_frames 30
e2e_shot going
e2e_check "Start again goes on" e2e_differ_region paused-b going 0 0 800 960

# Pulled out while it focuses: the ring goes.
pad_key 1 Shift_L button RIGHTSHOULDER 1
pad_key 0 Shift_L detach
e2e_check "the pad is pulled out ($PAD_SAID)" [ "$PAD_SAID" = detached ]
settle let-go at_most $((calm + 20)) ring
e2e_check "a pad pulled out lets go of its buttons: $SETTLED" at_most "$SETTLED" $((calm + 20))

e2e_hold Left
wait_ship keys left
e2e_check "the keyboard still moves the ship" at_least "$SETTLED" 150
e2e_release Left

# Plugged in again: the stick past its dead zone and the d-pad move the ship.
pad attach
e2e_check "the pad is taken again ($PAD_SAID)" [ "$PAD_SAID" = "attached as a game controller" ]
pad_key 1 Right axis LEFTX 30000
wait_ship stick right
e2e_check "the stick moves the ship right" at_least "$SETTLED" 150
pad_key 0 Right axis LEFTX 0
pad_key 1 Left button DPLEFT 1
wait_ship dpad left
e2e_check "the d-pad moves it left" at_least "$SETTLED" 150
pad_key 0 Left button DPLEFT 0

"$close_window" "$E2E_WINDOW"
e2e_wait_exit
e2e_check "the close request ends the game ($E2E_STATUS)" [ "$E2E_STATUS" = 0 ]
replays=("$E2E_GAME_DIR"/replays/padded_*.keys)
e2e_check "the run left one replay (${#replays[@]})" [ ${#replays[@]} -eq 1 -a -f "${replays[0]}" ]
verdict=$(cd "$E2E_GAME_DIR" && "$headless" --verify "${replays[0]}" 2>&1)
e2e_check "the replay of the run played with the pad verifies: $verdict" [ $? -eq 0 ]
e2e_finish
