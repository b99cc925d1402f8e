#!/usr/bin/env bash
# The real game in a real window: one window titled Vornak of 800 x 960; Escape does
# not close it; the window's close request ends the process with exit status 0.
#   window_test.sh GAME CLOSE_WINDOW RESOURCES_DIR
set -u
game=$1 close_window=$2 resources=$3
. "$(dirname "$0")/lib.sh"
e2e_start "$resources"
e2e_stage stage1 "Sniper/400/100/40/0/0"
e2e_launch "$game" || exit 1

[ "$(xdotool search --name '^Vornak$' | wc -l)" -eq 1 ] && e2e_pass "one window" || e2e_fail "not one window"
geometry=$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 800x960 ] && e2e_pass "800x960" || e2e_fail "window is $geometry"

# Half a second of frames after Escape, the game still shows frames.
e2e_tap Escape
e2e_frames 30
kill -0 "$E2E_GAME" 2> /dev/null && e2e_pass "Escape does nothing" || e2e_fail "Escape ended the game"

"$close_window" "$E2E_WINDOW"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] && e2e_pass "close request exits 0" || e2e_fail "close request gave: $E2E_STATUS"
e2e_finish
