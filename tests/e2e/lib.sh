# lib.sh: what the real-window tests share. Each test gets its own Xvfb and, when it
# asks, its own PulseAudio daemon with a null sink, in runtime folders of its own
# that are stopped and removed at the end, whatever happens. The real game runs in a
# scratch working directory with copies of resources/ and a stageData/ of the test's.
#
# Without the tools (or a display server that will not start) a test skips with
# exit status 77, unless CI=true, where every tool must be there and it fails.

e2e_failures=0
e2e_pids=()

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
# follows; E2E_XSERVER is its process.
e2e_screen() {
  local display=$E2E_TMP/display-$1
  Xvfb -displayfd 9 -screen 0 "$1x24" -nolisten tcp 9> "$display" 2> "$E2E_TMP/xvfb.log" &
  E2E_XSERVER=$!
  e2e_pids+=("$E2E_XSERVER")
  local i
  for i in $(seq 100); do [ -s "$display" ] && break; sleep 0.1; done
  [ -s "$display" ] || e2e_skip_or_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$display")"
}

# e2e_window_manager: a window manager on the X server, for what only one does (full
# screen); it takes over the windows already there.
e2e_window_manager() {
  e2e_need openbox
  local home=$E2E_TMP/wm-home
  mkdir -p "$home"
  HOME=$home openbox --startup "touch $E2E_TMP/wm-ready" > "$E2E_TMP/wm.log" 2>&1 &
  e2e_pids+=($!)
  local i
  for i in $(seq 100); do [ -e "$E2E_TMP/wm-ready" ] && return 0; sleep 0.1; done
  e2e_skip_or_fail "openbox did not start: $(tail -n 3 "$E2E_TMP/wm.log")"
}

# e2e_stage NAME TEXT: a stage file of the test's own.
e2e_stage() { printf '%s\n' "$2" > "$E2E_GAME_DIR/stageData/$1.lvl"; }

e2e_stamp() { while IFS= read -r line; do printf '%s %s\n' "$(date +%s.%N)" "$line"; done; }

# e2e_log_time PATTERN AFTER: the time of the first log line matching PATTERN written
# after the time AFTER (seconds since the epoch), waiting up to ten seconds for it.
e2e_log_time() {
  local i found
  for i in $(seq 100); do
    found=$(awk -v after="$2" -v pattern="$1" '$1 > after && index($0, pattern) { print $1; exit }' "$E2E_TMP/game.log")
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.1
  done
  echo never
}

# e2e_launch GAME [ARGS...]: starts the game (or, say, wine with the game) in the
# game directory, or in E2E_RUN_DIR when that is set, and waits for its window;
# sets E2E_GAME, E2E_WINDOW.
e2e_launch() {
  # raylib's log lines, each stamped with the time it was written.
  (cd "${E2E_RUN_DIR:-$E2E_GAME_DIR}" && exec stdbuf -oL -eL "$@" > >(e2e_stamp > "$E2E_TMP/game.log") 2>&1) &
  E2E_GAME=$!
  e2e_pids+=("$E2E_GAME")
  local i
  E2E_WINDOW=""
  for i in $(seq 100); do
    E2E_WINDOW=$(xdotool search --name '^Vornak$' 2> /dev/null | head -n 1)
    [ -n "$E2E_WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$E2E_WINDOW" ] || { e2e_fail "no window titled Vornak appeared"; cat "$E2E_TMP/game.log"; return 1; }
  xdotool windowfocus --sync "$E2E_WINDOW" 2> /dev/null || true
  sleep 0.5
}

# Keys go through XTEST to the focused window: SDL ignores synthetic XSendEvent keys.
# A tap is held for a few frames, since a press and release within one frame is lost.
e2e_tap() {
  local key
  for key in "$@"; do
    xdotool keydown "$key"
    sleep 0.07
    xdotool keyup "$key"
    sleep 0.1
  done
  sleep 0.2
}
e2e_hold() { xdotool keydown "$1"; }
e2e_release() { xdotool keyup "$1"; }

# e2e_hold_until_moved KEY NAME: holds KEY until screenshot NAME shows the ship gone
# from its start around (400, 800), for three seconds at the most, then lets go.
e2e_hold_until_moved() {
  local i
  e2e_hold "$1"
  for i in $(seq 30); do
    e2e_shot "$2"
    [ "$(e2e_bright "$2" 368 752 64 96)" -le 30 ] && break
    sleep 0.1
  done
  e2e_release "$1"
}

# e2e_shot NAME: a screenshot of the game window into $E2E_TMP/NAME.png.
e2e_shot() { import -window "$E2E_WINDOW" "$E2E_TMP/$1.png"; }

# e2e_count NAME X Y W H R G B TOL: pixels of a region within TOL of a colour.
e2e_count() {
  convert "$E2E_TMP/$1.png" -crop "$4x$5+$2+$3" +repage -fuzz "$9" -fill white -opaque "rgb($6,$7,$8)" \
    -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:
}

# e2e_wait_exit SECONDS: waits for the game to end; E2E_STATUS is then its exit
# status, or "running". (Not in a subshell: only this shell can wait for the game.)
e2e_wait_exit() {
  local i
  E2E_STATUS=running
  for i in $(seq $(($1 * 10))); do
    if ! kill -0 "$E2E_GAME" 2> /dev/null; then
      wait "$E2E_GAME"
      E2E_STATUS=$?
      return
    fi
    sleep 0.1
  done
}

e2e_finish() {
  [ "$e2e_failures" -eq 0 ] && echo "all checks passed"
  [ "$e2e_failures" -eq 0 ]
}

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
  local i
  for i in $(seq 100); do pactl info > /dev/null 2>&1 && return 0; sleep 0.1; done
  e2e_skip_or_fail "PulseAudio did not start: $(tail -n 3 "$run/log")"
}

# e2e_record_start NAME / e2e_record_stop: records the null sink into NAME.raw
# (16-bit mono at 44100 Hz; raw, so that stopping parec loses nothing).
e2e_record_start() {
  parec -d vornak_null.monitor --latency-msec=20 --raw --format=s16le --rate=44100 --channels=1 \
    > "$E2E_TMP/$1.raw" &
  E2E_RECORDER=$!
  e2e_pids+=("$E2E_RECORDER")
  sleep 0.3
}
e2e_record_stop() {
  sleep 0.3
  kill -INT "$E2E_RECORDER" 2> /dev/null
  wait "$E2E_RECORDER" 2> /dev/null
}

e2e_sox() { sox -t raw -r 44100 -e signed -b 16 -c 1 "$E2E_TMP/$1.raw" "${@:2}"; }

# e2e_loud_seconds NAME: how long the recording is above a quiet threshold.
e2e_loud_seconds() {
  e2e_sox "$1" -t dat - 2> /dev/null |
    awk '!/^;/ { v = $2 < 0 ? -$2 : $2; if (v > 0.003) n++ } END { printf "%.3f\n", n / 44100 }'
}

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

# e2e_check WHAT CONDITION...: passes or fails a named check.
e2e_check() {
  local what=$1; shift
  if "$@"; then e2e_pass "$what"; else e2e_fail "$what"; fi
}
