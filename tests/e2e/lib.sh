# lib.sh: what the real-window tests share. Each test gets its own Xvfb and, when it
# asks, its own PulseAudio daemon with a null sink, in runtime folders of its own
# that are stopped and removed at the end, whatever happens. The real game runs in a
# scratch working directory with copies of resources/ and a stageData/ of the test's.
#
# Nothing here waits on the clock for "long enough". The game writes a frame log
# (--frame-log): a line for every frame it shows, with its number, the keys it saw and
# what it asked of the sound device. A key is held until the game has seen it held; a
# screenshot is taken once the game has shown a frame after everything before it; a
# sound is looked for in the recording once the device has opened and the recording
# has grown past it. Each wait has a generous deadline, and a wait that runs out says
# what it waited for and what it saw.
#
# Without the tools (or a display server that will not start) a test skips with
# exit status 77, unless CI=true, where every tool must be there and it fails.

e2e_failures=0
e2e_pids=()
# How long any one wait may take, in seconds: far beyond what a busy machine needs.
E2E_DEADLINE=${E2E_DEADLINE:-60}

e2e_fail() { echo "FAIL: $*"; e2e_failures=$((e2e_failures + 1)); }
e2e_pass() { echo "ok: $*"; }

e2e_skip_or_fail() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $* (CI=true: the set-up must provide it)"
    exit 1
  fi
  echo "SKIP: $*"
  exit 77
}

e2e_need() {
  local tool
  for tool in "$@"; do command -v "$tool" > /dev/null || e2e_skip_or_fail "no $tool on this machine"; done
}

e2e_cleanup() {
  local pid
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${e2e_pids[@]}"; do wait "$pid" 2> /dev/null; done
  [ -n "${E2E_TMP:-}" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_TMP"
}

# e2e_until DESCRIPTION COMMAND...: runs COMMAND until it succeeds, polling, for up to
# E2E_DEADLINE seconds; on a timeout fails with DESCRIPTION and what E2E_SEEN holds.
e2e_until() {
  local what=$1 end=$((SECONDS + E2E_DEADLINE))
  shift
  E2E_SEEN=""
  until "$@"; do
    if [ "$SECONDS" -ge "$end" ]; then
      e2e_fail "waited ${E2E_DEADLINE} s for $what; saw: ${E2E_SEEN:-nothing}"
      return 1
    fi
    sleep 0.02
  done
}

# e2e_start RESOURCES_DIR [SCREEN]: a scratch folder, a game directory and an X
# server with a screen of SCREEN pixels (WIDTHxHEIGHT, 1024x1024 unless given).
e2e_start() {
  e2e_need Xvfb xdotool convert
  E2E_TMP=$(mktemp -d /tmp/vornak-e2e-XXXXXX)
  trap e2e_cleanup EXIT
  E2E_GAME_DIR=$E2E_TMP/game
  mkdir -p "$E2E_GAME_DIR/resources" "$E2E_GAME_DIR/stageData"
  cp "$1"/* "$E2E_GAME_DIR/resources/"
  e2e_screen "${2:-1024x1024}"
}

# e2e_screen SCREEN: another X server, with a screen of SCREEN pixels, for what
# follows; E2E_XSERVER is its process. By default an X server starts itself again
# whenever its last client leaves, and a game that connects meanwhile (between two
# of the tests' own xdotool calls) is turned away: SDL then opens its window on no
# screen at all and says nothing. So the server never starts again, and SDL is told
# to use X or fail in words.
e2e_screen() {
  local display=$E2E_TMP/display-$1
  Xvfb -displayfd 9 -screen 0 "$1x24" -nolisten tcp -noreset 9> "$display" 2> "$E2E_TMP/xvfb.log" &
  E2E_XSERVER=$!
  e2e_pids+=("$E2E_XSERVER")
  e2e_until "Xvfb to start" test -s "$display" ||
    e2e_skip_or_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$display")" SDL_VIDEODRIVER=x11
}

# e2e_window_manager: a window manager on the X server, for what only one does (full
# screen); it takes over the windows already there.
e2e_window_manager() {
  e2e_need openbox
  local home=$E2E_TMP/wm-home
  mkdir -p "$home"
  HOME=$home openbox --startup "touch $E2E_TMP/wm-ready" > "$E2E_TMP/wm.log" 2>&1 &
  e2e_pids+=($!)
  e2e_until "openbox to start" test -e "$E2E_TMP/wm-ready" ||
    e2e_skip_or_fail "openbox did not start: $(tail -n 3 "$E2E_TMP/wm.log")"
}

# e2e_stage NAME TEXT: a stage file of the test's own.
e2e_stage() { printf '%s\n' "$2" > "$E2E_GAME_DIR/stageData/$1.lvl"; }

# The frame log ---------------------------------------------------------------------

# e2e_frame: the number of the last frame the game has shown, or -1 before the first.
e2e_frame() { awk '$2 == "shown" { n = $1 } END { print n == "" ? -1 : n }' "$E2E_FRAMES" 2> /dev/null || echo -1; }

# e2e_log_line AFTER AWK_CONDITION: the first frame-log line of a frame after AFTER for
# which the condition holds; E2E_LINE is that line. Fails when there is none yet.
e2e_log_line() {
  E2E_LINE=$(awk -v after="$1" "\$1 > after && ($2) { print; exit }" "$E2E_FRAMES" 2> /dev/null)
  [ -n "$E2E_LINE" ] && return 0
  E2E_SEEN="frame $(e2e_frame): $(tail -n 1 "$E2E_FRAMES" 2> /dev/null)"
  return 1
}

# e2e_wait_log DESCRIPTION AFTER AWK_CONDITION: waits for such a line; E2E_LINE is it
# and E2E_AT its frame.
e2e_wait_log() {
  e2e_until "$1 (after frame $2)" e2e_log_line "$2" "$3" || { E2E_AT=-1; return 1; }
  E2E_AT=${E2E_LINE%% *}
}

# e2e_wait_frame N: waits until the game has shown frame N.
e2e_wait_frame() { e2e_wait_log "frame $1 to be shown" $(($1 - 1)) '$2 == "shown"'; }

# e2e_frames N: waits until the game has shown N frames more than it has now.
e2e_frames() { e2e_wait_frame $(($(e2e_frame) + $1)); }

# The frame log's name of an xdotool key.
e2e_key_name() {
  case $1 in
    z | m | p | r | t) echo "$1" | tr a-z A-Z ;;
    Up | Down | Left | Right | Escape | F1 | F11 | F12) echo "$1" | tr a-z A-Z ;;
    Shift_L) echo LEFT_SHIFT ;;
    Alt_L) echo LEFT_ALT ;;
    Return) echo ENTER ;;
    *) echo "$1" ;;
  esac
}

# e2e_key_seen KEY HELD AFTER: waits for a frame after AFTER that has KEY held (HELD 1)
# or not held (0); E2E_AT is that frame. KEY may be xdotool's A+B: all held, or none.
e2e_key_seen() {
  local key condition="" join
  join=$([ "$2" = 1 ] && echo "&&" || echo "||")
  for key in ${1//+/ }; do
    condition="${condition:+$condition $join }(\" \" \$0 \" \" ~ / $(e2e_key_name "$key") /)"
  done
  [ "$2" = 1 ] || condition="!($condition)"
  e2e_wait_log "the game to see $1 $([ "$2" = 1 ] && echo held || echo let go)" "$3" "\$2 == \"shown\" && $condition"
}

# e2e_hold KEY / e2e_release KEY: presses or lets go of KEY through XTEST and waits
# until the game has seen it; E2E_AT is the first frame that saw it.
e2e_hold() {
  local now
  now=$(e2e_frame)
  xdotool keydown "$1"
  e2e_key_seen "$1" 1 "$now"
}
e2e_release() {
  local now
  now=$(e2e_frame)
  xdotool keyup "$1"
  e2e_key_seen "$1" 0 "$now"
}

# e2e_tap KEY...: each key pressed, held until the game has seen it, and let go until
# it has seen that too; E2E_TAPPED is the frame that saw the last key pressed.
e2e_tap() {
  local key
  for key in "$@"; do
    e2e_hold "$key"
    E2E_TAPPED=$E2E_AT
    e2e_release "$key"
  done
}

# e2e_hold_for KEY FRAMES: KEY held for FRAMES frames of the game, then let go;
# E2E_HELD_FROM is the first of them.
e2e_hold_for() {
  e2e_hold "$1"
  E2E_HELD_FROM=$E2E_AT
  e2e_wait_frame $((E2E_AT + $2 - 1))
  e2e_release "$1"
}

# e2e_hold_until_moved KEY NAME: holds KEY until screenshot NAME shows the ship gone
# from its start around (400, 800), then lets go.
e2e_hold_until_moved() {
  e2e_hold "$1"
  moved_away() {
    e2e_shot "$2"
    E2E_SEEN="$(e2e_bright "$2" 368 752 64 96) bright pixels at the start"
    [ "$(e2e_bright "$2" 368 752 64 96)" -le 30 ]
  }
  e2e_until "the ship to leave its start" moved_away "$@"
  e2e_release "$1"
}

# Launching and screenshots ---------------------------------------------------------

# Each line stamped with the time it was read, without a process a line (a busy
# machine would stamp them late, in a heap).
e2e_stamp() { while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done; }

# e2e_launch GAME [ARGS...]: starts the game (or, say, wine with the game) in the
# game directory, or in E2E_RUN_DIR when that is set, with a frame log and a log of
# its own, and waits until its window is there, has the focus and shows frames; sets
# E2E_GAME, E2E_WINDOW, E2E_FRAMES and E2E_GAME_LOG.
e2e_launch() {
  E2E_FRAMES=$E2E_TMP/frames-$((++e2e_launches)).log
  # raylib's log lines, each stamped with the time it was written; a log a launch, so
  # that what an earlier game still writes as it ends never lands in this one's.
  E2E_GAME_LOG=$E2E_TMP/game-$e2e_launches.log
  (cd "${E2E_RUN_DIR:-$E2E_GAME_DIR}" &&
    exec stdbuf -oL -eL "$@" --frame-log "$E2E_FRAMES" > >(e2e_stamp > "$E2E_GAME_LOG") 2>&1) &
  E2E_GAME=$!
  e2e_pids+=("$E2E_GAME")
  E2E_WINDOW=""
  # Under wine (E2E_VISIBLE=1), the last visible one: wine may make and drop a
  # window of that name before the one that stays.
  a_window() {
    if [ -n "${E2E_VISIBLE:-}" ]; then
      E2E_WINDOW=$(xdotool search --onlyvisible --name '^Vornak$' 2> /dev/null | tail -n 1)
    else
      E2E_WINDOW=$(xdotool search --name '^Vornak$' 2> /dev/null | head -n 1)
    fi
    E2E_SEEN="the game's log: $(tail -n 3 "$E2E_GAME_LOG" 2> /dev/null | tr -d '\000')"
    [ -n "$E2E_WINDOW" ] || ! kill -0 "$E2E_GAME" 2> /dev/null
  }
  e2e_until "a visible window titled Vornak" a_window && [ -n "$E2E_WINDOW" ] || {
    e2e_fail "no window titled Vornak appeared; the X server's named windows: $(xdotool search --name . \
      getwindowname %@ 2>&1 | tr '\n' ';')"
    cat "$E2E_GAME_LOG"
    return 1
  }
  xdotool windowfocus --sync "$E2E_WINDOW" 2> /dev/null || true
  e2e_wait_log "a frame shown with the window in focus" -1 '$2 == "shown" && !/ UNFOCUSED/' ||
    { cat "$E2E_GAME_LOG"; return 1; }
}
e2e_launches=0

# e2e_shot NAME: a screenshot of the game window into $E2E_TMP/NAME.png, taken once
# the game has shown two frames after this call: whatever was seen before is drawn.
e2e_shot() {
  e2e_frames 2
  import -window "$E2E_WINDOW" "$E2E_TMP/$1.png"
}

# e2e_keys_seen FILE: the keys the game saw held, frame by frame, from its frame log,
# as a key script for vornak-headless: the same keys in the same frames.
e2e_keys_seen() {
  awk '$2 == "shown" { for (i = 5; i <= NF; i++) if ($i !~ /^KEY_/) print $1, $i }' "$E2E_FRAMES" > "$1"
}

# e2e_saved_shot NAME: F12, and the picture the game saved of its frame, copied to
# $E2E_TMP/NAME.png once the frame log says it was written; E2E_SAVED_FRAME is its frame.
e2e_saved_shot() {
  e2e_tap F12
  e2e_wait_log "the screenshot to be written" $((E2E_TAPPED - 1)) '$2 == "TakeScreenshot"' || return 1
  E2E_SAVED_FRAME=$E2E_AT
  cp "$E2E_GAME_DIR/$(echo "$E2E_LINE" | sed 's/^[0-9]* TakeScreenshot "\(.*\)"$/\1/')" "$E2E_TMP/$1.png"
}

# e2e_count NAME X Y W H R G B TOL: pixels of a region within TOL of a colour.
e2e_count() {
  convert "$E2E_TMP/$1.png" -crop "$4x$5+$2+$3" +repage -fuzz "$9" -fill white -opaque "rgb($6,$7,$8)" \
    -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:
}

# e2e_wait_exit: waits for the game to end; E2E_STATUS is then its exit status, or
# "running" (and the game is stopped, so that what follows does not find its window).
# (Not in a subshell: only this shell can wait for the game.)
e2e_wait_exit() {
  E2E_STATUS=running
  ended() { E2E_SEEN="the game still running at frame $(e2e_frame)"; ! kill -0 "$E2E_GAME" 2> /dev/null; }
  e2e_until "the game to end" ended || { kill "$E2E_GAME" 2> /dev/null; return; }
  wait "$E2E_GAME"
  E2E_STATUS=$?
}

e2e_finish() {
  [ "$e2e_failures" -eq 0 ] && echo "all checks passed"
  [ "$e2e_failures" -eq 0 ]
}

# Sound -----------------------------------------------------------------------------

# e2e_start_pulse: a PulseAudio daemon of the test's own with one null sink; the
# game and parec reach it through PULSE_SERVER. Its runtime folders are the test's.
e2e_start_pulse() {
  e2e_need pulseaudio parec sox
  local run=$E2E_TMP/pulse
  mkdir -p "$run/runtime" "$run/home"
  chmod 700 "$run/runtime"
  XDG_RUNTIME_DIR=$run/runtime HOME=$run/home pulseaudio --daemonize=no --exit-idle-time=-1 \
    --disallow-exit -n --use-pid-file=no --disable-shm \
    --load="module-null-sink sink_name=vornak_null" \
    --load="module-native-protocol-unix socket=$run/native auth-anonymous=1" \
    > "$run/log" 2>&1 &
  e2e_pids+=($!)
  export PULSE_SERVER=unix:$run/native PULSE_SINK=vornak_null
  e2e_until "PulseAudio to start" pactl info > /dev/null 2>&1 ||
    e2e_skip_or_fail "PulseAudio did not start: $(tail -n 3 "$run/log")"
}

e2e_rate=44100

# e2e_samples NAME: how many samples the recording NAME holds so far.
e2e_samples() { echo $(($(stat -c %s "$E2E_TMP/$1.raw" 2> /dev/null || echo 0) / 2)); }

# e2e_record_more NAME SECONDS: waits until the recording has grown by SECONDS of sound
# from now: whatever the sink played before now has reached it.
e2e_record_more() {
  local want
  want=$(($(e2e_samples "$1") + $(awk -v s="$2" -v r=$e2e_rate 'BEGIN { printf "%d", s * r }')))
  grown() { E2E_SEEN="$(e2e_samples "$1") of $want samples"; [ "$(e2e_samples "$1")" -ge "$want" ]; }
  e2e_until "the recording $1 to grow by $2 s" grown "$1"
}

# e2e_record_start NAME / e2e_record_stop NAME: records the null sink into NAME.raw
# (16-bit mono at 44100 Hz; raw, so that stopping parec loses nothing). It has begun
# once samples arrive; it stops once what was played until now has been recorded.
e2e_record_start() {
  parec -d vornak_null.monitor --latency-msec=20 --raw --format=s16le --rate=$e2e_rate --channels=1 \
    > "$E2E_TMP/$1.raw" &
  E2E_RECORDER=$!
  e2e_pids+=("$E2E_RECORDER")
  e2e_record_more "$1" 0.05
}
e2e_record_stop() {
  e2e_record_more "$1" 0.3
  kill -INT "$E2E_RECORDER" 2> /dev/null
  wait "$E2E_RECORDER" 2> /dev/null
}

e2e_sox() { sox -t raw -r $e2e_rate -e signed -b 16 -c 1 "$E2E_TMP/$1.raw" "${@:2}"; }

# e2e_loud_seconds NAME [FROM [TO]]: how long the recording is above a quiet
# threshold, between the samples FROM and TO (the whole recording unless given).
e2e_loud_seconds() {
  e2e_sox "$1" -t dat - 2> /dev/null |
    awk -v from="${2:-0}" -v to="${3:-}" -v r=$e2e_rate '!/^;/ { i++; if (i <= from || (to != "" && i > to)) next
      v = $2 < 0 ? -$2 : $2; if (v > 0.003) n++ } END { printf "%.3f\n", n / r }'
}

# e2e_first_sound NAME: the first sample of the recording above the threshold, or -1.
e2e_first_sound() {
  e2e_sox "$1" -t dat - 2> /dev/null |
    awk '!/^;/ { i++; v = $2 < 0 ? -$2 : $2; if (v > 0.003) { print i - 1; found = 1; exit } } END { if (!found) print -1 }'
}

# Pictures --------------------------------------------------------------------------

# e2e_bright NAME X Y W H: pixels of a region brighter than the backdrop ever is.
e2e_bright() {
  convert "$E2E_TMP/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 60% \
    -format '%[fx:int(mean*w*h)]' info:
}

# e2e_same_region A B X Y W H: whether two screenshots agree on a region.
e2e_same_region() {
  local diff
  convert "$E2E_TMP/$1.png" -crop "$5x$6+$3+$4" +repage "$E2E_TMP/crop-a.png"
  convert "$E2E_TMP/$2.png" -crop "$5x$6+$3+$4" +repage "$E2E_TMP/crop-b.png"
  diff=$(compare -metric AE "$E2E_TMP/crop-a.png" "$E2E_TMP/crop-b.png" null: 2>&1)
  [ "${diff%% *}" = 0 ]
}
e2e_differ_region() { ! e2e_same_region "$@"; }

e2e_not() { ! "$@"; }

# e2e_check WHAT CONDITION...: passes or fails a named check.
e2e_check() {
  local what=$1; shift
  if "$@"; then e2e_pass "$what"; else e2e_fail "$what"; fi
}
