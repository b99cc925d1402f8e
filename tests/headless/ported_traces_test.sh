#!/usr/bin/env bash
# The headless runner built for another system, against the Linux runner: the Windows
# build under wine, or the web build under node. The golden fixture gives the golden
# trace, and a long run of random keys (a fixed seed) on each shipped stage gives the
# same trace from both, byte for byte. Replays and stage timings are then the same for
# players on every system.
#   ported_traces_test.sh windows|node LINUX_HEADLESS OTHER_HEADLESS TESTS_DIR RESOURCES_DIR STAGES_DIR
set -u
kind=$1 linux=$2 other=$3 tests=$4 resources=$5 stages=$6
frames=${PORTED_TRACE_FRAMES:-20000}
. "$tests/e2e/lib.sh"
[ -f "$other" ] || e2e_skip_or_fail "no $kind build at $other (scripts/test.sh builds it)"
E2E_TMP=$(mktemp -d /tmp/vornak-$kind-traces-XXXXXX)
if [ "$kind" = windows ]; then
  . "$tests/e2e/wine.sh"
  trap 'wine_stop; e2e_cleanup' EXIT
  wine_start "$E2E_TMP"
  run_other() { wine "$other" "$@"; }
else
  e2e_need node
  trap e2e_cleanup EXIT
  run_other() { node "$other" "$@"; }
fi

# same_traces NAME STAGE_FOLDER KEYS FRAMES: both runners in a folder of their own
# with those stages; the traces are left in NAME/linux and NAME/other.
same_traces() {
  local dir=$E2E_TMP/$1
  mkdir -p "$dir/stageData"
  ln -s "$resources" "$dir/resources"
  cp "$2"/* "$dir/stageData/"
  (cd "$dir" && "$linux" --frames "$4" --keys "$3" --trace linux) || e2e_fail "$1: the Linux runner failed"
  (cd "$dir" && run_other --frames "$4" --keys "$3" --trace other 2> other.log) ||
    { e2e_fail "$1: the $kind runner failed"; cat "$dir/other.log"; }
  if cmp -s "$dir/linux" "$dir/other"; then
    e2e_pass "$1: the same trace on both ($(wc -l < "$dir/linux") lines)"
  else
    e2e_fail "$1: the traces differ"
    diff "$dir/linux" "$dir/other" | head -n 20
  fi
}

same_traces golden "$tests/fixtures/golden/stageData" "$tests/fixtures/golden/keys" 24
e2e_check "golden: the $kind trace is the golden trace" cmp -s "$tests/fixtures/golden/trace" "$E2E_TMP/golden/other"
# To standard output as well: line feeds alone, not CRLF.
(cd "$E2E_TMP/golden" && run_other --frames 24 --keys "$tests/fixtures/golden/keys" --trace - > stdout 2> /dev/null)
e2e_check "golden: the $kind trace on standard output is the golden trace" \
  cmp -s "$tests/fixtures/golden/trace" "$E2E_TMP/golden/stdout"

# The command line's answers: the help on standard output, and each mistake as its
# one line on standard error with status 2, the same words and status as the Linux
# runner's (CLI11 says both by throwing, which the other runner must catch).
if [ "$kind" = node ]; then
  mkdir -p "$E2E_TMP/args"
  while IFS='|' read -r name want args; do
    read -ra argv <<< "$args"
    dir=$E2E_TMP/args/$name
    mkdir -p "$dir"
    (cd "$dir" && "$linux" "${argv[@]}" > linux.out 2> linux.err; echo $? > linux.status)
    (cd "$dir" && run_other "${argv[@]}" > other.out 2> other.err; echo $? > other.status)
    e2e_check "$name: the Linux runner's status is $want" grep -qx "$want" "$dir/linux.status"
    e2e_check "$name: the $kind runner's status is $want" grep -qx "$want" "$dir/other.status"
    e2e_check "$name: the same standard output" cmp -s "$dir/linux.out" "$dir/other.out"
    e2e_check "$name: the same standard error" cmp -s "$dir/linux.err" "$dir/other.err"
  done << 'CASES'
help|0|--help
unknown-option|2|--no-such-option
missing-value|2|--frames
needs|2|--json
excludes|2|--verify x.replay --frames 3
stray-word|2|extra
CASES
  e2e_check "help: it names the options" grep -q -- '--frames N' "$E2E_TMP/args/help/other.out"
  e2e_check "unknown-option: one line" test "$(wc -l < "$E2E_TMP/args/unknown-option/other.err")" -eq 1
fi

# Random keys held for random spells, Z often enough that each death is followed by
# a new start; M too, so that the sound device closes and opens again.
awk -v frames="$frames" 'BEGIN {
  srand(12);
  split("Z LEFT RIGHT UP DOWN LEFT_SHIFT M", keys, " ");
  for (f = 0; f < frames; f += len) {
    len = 1 + int(rand() * 40); held = "";
    for (k = 1; k <= 7; k++) if (rand() < (k == 1 ? 0.6 : k == 7 ? 0.02 : 0.3)) held = held " " keys[k];
    if (held != "") printf "%d-%d%s\n", f, f + len - 1, held;
  }
}' > "$E2E_TMP/random.keys"

for stage in "$stages"/*.lvl; do
  name=$(basename "$stage" .lvl)
  mkdir -p "$E2E_TMP/only-$name" && cp "$stage" "$E2E_TMP/only-$name/"
  same_traces "$name" "$E2E_TMP/only-$name" "$E2E_TMP/random.keys" "$frames"
  # The run must have played the stage and died in it, not stayed on the title.
  e2e_check "$name: enemies drawn" grep -q '^Draw.*enemyIdle.png' "$E2E_TMP/$name/linux"
  e2e_check "$name: deaths" grep -q '^PlaySound "resources/dead.wav"' "$E2E_TMP/$name/linux"
done
e2e_finish
