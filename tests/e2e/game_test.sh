#!/usr/bin/env bash
# The real game played as a player would: keys through XTEST, screenshots checked at
# known places, sound recorded from a null sink and measured.
#   game_test.sh GAME RESOURCES_DIR
set -u
game=$1 resources=$2
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"
e2e_start_pulse

# The first stage holds still: an enemy that never fires and a wide bullet that never
# moves, high up, which the ship meets when it flies up.
e2e_stage a-calm "Sniper/700/100/30/0/0
Bullet/400/100/450/0/0"
e2e_stage b-other "Sniper/100/100/30/0/0"
e2e_launch "$game" || exit 1

yellow="253 249 0" red="230 41 55" white="245 245 245"
at_least() { [ "$1" -ge "$2" ]; }
at_most() { [ "$1" -le "$2" ]; }
longer() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# The title: the headline in yellow, the highlight in red at y 130, the rest near-white.
e2e_shot title
e2e_check "headline in yellow" at_least "$(e2e_count title 10 10 140 35 $yellow 20%)" 40
e2e_check "highlighted stage in red at y 130" at_least "$(e2e_count title 10 130 90 16 $red 20%)" 20
e2e_check "other stage in near-white below" at_least "$(e2e_count title 10 150 90 16 $white 10%)" 20
e2e_tap Down
e2e_shot title-down
e2e_check "Down moves the highlight" at_least "$(e2e_count title-down 10 150 90 16 $red 20%)" 20
e2e_check "the old line turns near-white" at_least "$(e2e_count title-down 10 130 90 16 $white 10%)" 20
e2e_tap Up

# M flips the last word of the mute line, and back.
e2e_tap m
e2e_shot title-muted
e2e_check "M changes the mute line" e2e_differ_region title title-muted 10 90 400 20
e2e_tap m
e2e_shot title-unmuted
e2e_check "M again restores it" e2e_same_region title title-unmuted 10 90 400 20

# A mute toggle costs about a frame: muting a quarter second after unmuting used to
# freeze the game while the sound thread waited for the sound server (1.74 s). The
# frame log says how long the game's call to close the device took.
e2e_tap m m
e2e_frames 15
e2e_tap m
e2e_wait_log "the device to close" $((E2E_TAPPED - 1)) '$2 == "CloseAudioDevice"'
cost=$(echo "$E2E_LINE" | awk '{ print $3 }')
echo "measure: closing the device a quarter second after it opened took $cost ms"
e2e_check "a mute toggle does not freeze the game ($cost ms)" awk -v ms="$cost" 'BEGIN { exit !(ms < 200) }'

# Muted, Z on the title is not heard; unmuting plays the select sound once. What the
# game asked for is read from its frame log; what was heard, from the recording,
# before and after the moment M was pressed.
e2e_record_start unmute
e2e_tap z
picked=$E2E_TAPPED
e2e_check "Z on the title asks for the select sound while the device is closed" \
  e2e_log_line $((picked - 1)) '$2 == "PlaySound" && $3 == "select" && $4 == "closed"'
e2e_record_more unmute 0.5
before_m=$(e2e_samples unmute)
e2e_tap m
e2e_check "M opens the device again" e2e_log_line $((E2E_TAPPED - 1)) '$2 == "InitAudioDevice" && $3 == "ready"'
e2e_record_stop unmute
muted=$(e2e_loud_seconds unmute 0 "$before_m")
loud=$(e2e_loud_seconds unmute "$before_m")
onset=$(e2e_first_sound unmute)
echo "measure: $muted s heard while muted; $loud s heard once the device opened, from sample $onset (M at $before_m)"
e2e_check "nothing heard while muted" at_most "$(echo "$muted" | tr -d .)" 10
e2e_check "the sound asked for while muted is heard once on unmute" longer "$loud" 0.05
e2e_check "and only once" longer 0.4 "$loud"
e2e_check "and not before M" [ "$onset" -ge "$before_m" ]

# The stage: the ship around (400, 800); fire is heard; Left moves; Shift shows the ring.
e2e_shot stage
e2e_check "ship drawn around (400, 800)" at_least "$(e2e_bright stage 368 752 64 96)" 150
e2e_record_start fire
e2e_hold_for z 60
e2e_check "holding Z asks for the shot sound with the device open" \
  e2e_log_line $((E2E_HELD_FROM - 1)) '$2 == "PlaySound" && $3 == "shoot" && $4 == "open"'
e2e_record_stop fire
loud=$(e2e_loud_seconds fire)
echo "measure: holding Z for 60 frames is heard for $loud s"
e2e_check "holding Z is heard" longer "$loud" 0.2
e2e_hold_until_moved Left moved
e2e_shot moved
e2e_check "Left moves the ship away" at_most "$(e2e_bright moved 368 752 64 96)" 30
e2e_check "to the left" at_least "$(e2e_bright moved 0 752 360 96)" 150
e2e_hold Shift_L
e2e_shot focus
e2e_release Shift_L
e2e_check "Left Shift shows the red ring" at_least "$(e2e_count focus 0 780 400 40 $red 15%)" 15
e2e_tap m
e2e_record_start muted-fire
e2e_hold_for z 60
e2e_check "firing while muted asks for the shot sound with the device closed" \
  e2e_log_line $((E2E_HELD_FROM - 1)) '$2 == "PlaySound" && $3 == "shoot" && $4 == "closed"'
e2e_record_stop muted-fire
e2e_check "firing while muted is not heard" at_most "$(e2e_loud_seconds muted-fire | tr -d .)" 10
e2e_tap m

# Up into the bullet: the death screen's headline and score; Z goes back to the title.
e2e_hold Up
E2E_DEADLINE=120 e2e_wait_log "the death screen" "$E2E_AT" '$2 == "shown" && $3 == "death"'
e2e_release Up
e2e_shot death
e2e_check "death screen headline in yellow" at_least "$(e2e_count death 10 10 200 35 $yellow 20%)" 40
e2e_check "death screen score in yellow" at_least "$(e2e_count death 10 60 150 16 $yellow 20%)" 20
e2e_check "nothing of the playfield shows" at_most "$(e2e_bright death 0 200 800 700)" 0
e2e_tap z
e2e_shot back
e2e_check "Z returns to the title, the stage played last highlighted" \
  at_least "$(e2e_count back 10 130 90 16 $red 20%)" 20

# Unmuted, Z on the title is heard: the select sound.
e2e_record_start select
e2e_tap z
e2e_check "Z on the title asks for the select sound with the device open" \
  e2e_log_line $((E2E_TAPPED - 1)) '$2 == "PlaySound" && $3 == "select" && $4 == "open"'
e2e_record_stop select
loud=$(e2e_loud_seconds select)
echo "measure: Z on the title is heard for $loud s"
e2e_check "Z on the title is heard" longer "$loud" 0.05
e2e_finish
