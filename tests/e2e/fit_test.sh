#!/usr/bin/env bash
# The window on screens of other sizes: it opens at the largest whole-number scale
# of the playfield that fits the screen, or smaller in its shape where even 800 x 960
# does not; resized, it shows the whole picture in its shape between black bars; F11
# and Alt+Enter fill the screen and give the window back as it was.
#   fit_test.sh GAME RESOURCES_DIR
set -u
game=$1 resources=$2
. "$(dirname "$0")/lib.sh"
e2e_start "$resources" 1024x1024

# The ship holds still at its start, (400, 800) in the playfield, with nothing else.
e2e_stage still "Sleep/60000"

at_least() { [ "$1" -ge "$2" ]; }

# geometry: the window's place and size as WIDTHxHEIGHT+X+Y, as X has it.
geometry() {
  xdotool getwindowgeometry "$E2E_WINDOW" |
    awk '/Position/ { split($2, p, ","); x = p[1]; y = p[2] } /Geometry/ { g = $2 } END { print g "+" x "+" y }'
}
size() { local g; g=$(geometry); echo "${g%%+*}"; }

# settled_at WANT: waits until the window has the place and size WANT (or the size
# alone, WIDTHxHEIGHT) and the game has shown a frame drawn at that size; AT is the
# geometry last seen.
settled_at() {
  local want=$1
  there() {
    AT=$(geometry)
    E2E_SEEN="the window at $AT"
    case $want in *+*) [ "$AT" = "$want" ] ;; *) [ "${AT%%+*}" = "$want" ] ;; esac
  }
  e2e_until "the window to take $want" there || return 1
  e2e_wait_log "a frame drawn at ${want%%+*}" "$(e2e_frame)" "\$2 == \"shown\" && \$4 == \"${want%%+*}\""
}

# picture NAME: where the window's screenshot NAME is not black, as WIDTHxHEIGHT+X+Y.
picture() { convert "$E2E_TMP/$1.png" -bordercolor black -border 1 -fuzz 1% -trim -format '%wx%h%X%Y' info: |
  awk -F '[x+]' '{ printf "%dx%d+%d+%d\n", $1, $2, $3 - 1, $4 - 1 }'; }

# near A B: two WIDTHxHEIGHT+X+Y within two pixels of each other in every number.
near() {
  awk -v a="$1" -v b="$2" 'BEGIN { n = split(a, x, /[x+]/); split(b, y, /[x+]/)
    for (i = 1; i <= n; i++) if (x[i] - y[i] > 2 || y[i] - x[i] > 2) exit 1 }'
}

# ship_seen NAME X Y SCALE: the ship's bright pixels where the playfield, scaled by
# SCALE and placed at (X, Y), has its start.
ship_seen() {
  local box
  box=$(awk -v x="$2" -v y="$3" -v s="$4" 'BEGIN { printf "%d %d %d %d", x + 368 * s, y + 752 * s, 64 * s, 96 * s }')
  # shellcheck disable=SC2086
  e2e_bright "$1" $box
}

# Screen, then the window it opens at: 800 x 960 fits a square screen once, a 4K
# screen twice; on a laptop's 768 lines, the largest of its shape that fits.
for case in "1024x1024 800x960" "3840x2160 1600x1920" "1366x768 640x768"; do
  screen=${case% *} want=${case#* }
  [ "$screen" = 1024x1024 ] || e2e_screen "$screen"
  e2e_launch "$game" --stage still || exit 1
  settled_at "$want"
  at=$AT
  e2e_check "on $screen the window opens at $want ($at)" [ "${at%%+*}" = "$want" ]
  e2e_check "and is wholly on the screen" awk -v g="$at" -v s="$screen" 'BEGIN { split(g, w, /[x+]/); split(s, m, "x")
    exit !(w[3] >= 0 && w[4] >= 0 && w[3] + w[1] <= m[1] && w[4] + w[2] <= m[2]) }'
  [ "$screen" = 1366x768 ] && break
  kill "$E2E_GAME" "$E2E_XSERVER"
  wait "$E2E_GAME" "$E2E_XSERVER" 2> /dev/null
done

e2e_shot laptop
e2e_check "the ship is seen at the bottom, at 0.8 of its size" at_least "$(ship_seen laptop 0 0 0.8)" 90
e2e_check "the picture fills the window ($(picture laptop))" near "$(picture laptop)" 640x768+0+0

# Window size, then where the picture goes in it, at 0.625 of the playfield's size.
for case in "1000x600 500x600+250+0" "500x760 500x600+0+80"; do
  window=${case% *} want=${case#* }
  xdotool windowsize "$E2E_WINDOW" "${window%x*}" "${window#*x}"
  settled_at "$window"
  e2e_check "the window takes $window" [ "$(size)" = "$window" ]
  e2e_shot "resized-$window"
  at=$(picture "resized-$window")
  e2e_check "resized to $window, the picture is whole, in its shape, between black bars ($at)" near "$at" "$want"
  IFS='x+' read -r _ _ x y <<< "$want"
  e2e_check "and the ship is in it" at_least "$(ship_seen "resized-$window" "$x" "$y" 0.625)" 55
done

# Full screen and back, with either key; the picture at 0.8, in the middle. Only a
# window manager makes a window full screen.
e2e_window_manager
xdotool windowfocus --sync "$E2E_WINDOW" 2> /dev/null || true
windowed=$(geometry)
for keys in F11 "Alt_L+Return"; do
  e2e_tap "$keys"
  settled_at 1366x768+0+0
  e2e_check "$keys fills the screen ($AT)" [ "$AT" = 1366x768+0+0 ]
  e2e_shot "full-$keys"
  e2e_check "with the picture in its middle ($(picture "full-$keys"))" near "$(picture "full-$keys")" 640x768+363+0
  e2e_tap "$keys"
  settled_at "$windowed"
  e2e_check "$keys again gives the window back as it was ($windowed; $AT)" [ "$AT" = "$windowed" ]
done
e2e_finish
