#!/usr/bin/env bash
# The Windows game under wine, played as on Windows: its window and title, Z starts a
# stage and the ship moves, fire is heard from the null sink, the close request ends
# it with status 0; started from another folder, it still finds its stages.
#   wine_game_test.sh GAME_EXE CLOSE_WINDOW RESOURCES_DIR
set -u
exe=$1 close_window=$2 resources=$3
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wine.sh"
[ -f "$exe" ] || e2e_skip_or_fail "no Windows build at $exe (scripts/test.sh builds it)"
e2e_start "$resources"
trap 'wine_stop; e2e_cleanup' EXIT
e2e_start_pulse
wine_start "$E2E_TMP"
cp "$exe" "$E2E_GAME_DIR/vornak.exe"
e2e_stage a-calm "Sniper/700/100/30/0/0"
e2e_stage b-other "Sniper/100/100/30/0/0"

yellow="253 249 0" red="230 41 55" white="245 245 245"
at_least() { [ "$1" -ge "$2" ]; }
at_most() { [ "$1" -le "$2" ]; }
longer() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# wine_gave_no_gl: the game died inside raylib's start because wine's OpenGL gave it no
# context (GLAD finds no functions and the next GL call jumps to address 0). Seen once
# in many runs, in a first start in a new prefix; it is wine's, not the game's, and a
# second start gets a context.
wine_gave_no_gl() {
  ! kill -0 "$E2E_GAME" 2> /dev/null &&
    grep -q "GLAD: Cannot load OpenGL extensions" "$E2E_GAME_LOG"
}

# wine_launch FOLDER: the game started from FOLDER, waited for until the title shows
# (a new prefix may show black frames first).
wine_launch() {
  local start=$SECONDS failures=$e2e_failures
  if ! E2E_RUN_DIR=$1 E2E_VISIBLE=1 e2e_launch wine "$E2E_GAME_DIR/vornak.exe"; then
    wine_gave_no_gl || return 1
    echo "measure: wine gave the game no OpenGL context; started it once more"
    e2e_failures=$failures
    E2E_RUN_DIR=$1 E2E_VISIBLE=1 e2e_launch wine "$E2E_GAME_DIR/vornak.exe" || return 1
  fi
  title_shows() {
    e2e_shot title
    E2E_SEEN="$(e2e_count title 10 10 140 35 $yellow 20%) yellow pixels of the headline at frame $(e2e_frame)"
    [ "$(e2e_count title 10 10 140 35 $yellow 20%)" -ge 40 ]
  }
  e2e_until "the title to show" title_shows
  echo "measure: the title showed $((SECONDS - start)) s after the start, at frame $(e2e_frame)"
}

# close_and_expect_0: the window's close request ends the game, which closes its
# window (raylib's last word) and exits with status 0. Under wine the process can be
# killed after that, while wine takes it down (status 137, about once in ten rounds of
# the whole suite under load, after a wait of two seconds inside wine's window
# teardown that every close makes): the game's own shutdown is then whole, and that
# kill is wine's, so it is measured, not failed.
close_and_expect_0() {
  "$close_window" "$E2E_WINDOW"
  E2E_DEADLINE=120 e2e_wait_exit
  if [ "$E2E_STATUS" = 137 ] && grep -q "INFO: Window closed successfully" "$E2E_GAME_LOG"; then
    echo "measure: the game closed its window, then wine killed its process as it ended (status 137)"
    E2E_STATUS=0
  fi
  e2e_check "close request exits 0 (status $E2E_STATUS)" [ "$E2E_STATUS" = 0 ]
  [ "$E2E_STATUS" = 0 ] || { echo "the game's log ends:"; tail -n 5 "$E2E_GAME_LOG"; }
}

# the_title_lists_two_stages NAME: the headline, the first stage red, the second white.
the_title_lists_two_stages() {
  e2e_check "$1: headline in yellow" at_least "$(e2e_count title 10 10 140 35 $yellow 20%)" 40
  e2e_check "$1: first stage highlighted in red at y 130" at_least "$(e2e_count title 10 130 90 16 $red 20%)" 20
  e2e_check "$1: second stage in near-white below" at_least "$(e2e_count title 10 150 90 16 $white 10%)" 20
}

wine_launch "$E2E_GAME_DIR" || exit 1
geometry=$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: //p')
e2e_check "window of 800x960 (is $geometry)" [ "$geometry" = 800x960 ]
the_title_lists_two_stages "started in its folder"

e2e_tap z
e2e_shot stage
e2e_check "Z starts the stage: ship drawn around (400, 800)" at_least "$(e2e_bright stage 368 752 64 96)" 150
e2e_record_start fire
e2e_hold_for z 60
e2e_record_stop fire
loud=$(e2e_loud_seconds fire)
echo "measure: holding Z for 60 frames is heard for $loud s"
e2e_check "holding Z is heard" longer "$loud" 0.2
e2e_hold_until_moved Left moved
e2e_check "Left moves the ship away" at_most "$(e2e_bright moved 368 752 64 96)" 30
e2e_check "to the left" at_least "$(e2e_bright moved 0 752 360 96)" 150
close_and_expect_0

# A shortcut's start: a working directory without the game's folders. It waits for
# the first start's wine session to end, so that it starts in a session of its own as
# the first did: twice in twelve rounds of the whole suite under load, a start made
# while the last one's session was ending was killed (status 137) as it closed.
mkdir -p "$E2E_TMP/elsewhere"
wineserver -w
wine_launch "$E2E_TMP/elsewhere" || exit 1
the_title_lists_two_stages "started from another folder"
close_and_expect_0
e2e_finish
