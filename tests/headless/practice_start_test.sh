#!/usr/bin/env bash
# A practice start of every shipped stage, with no key held: the skip built its field
# around a ship standing still at its start, yet the run goes on through its grace,
# the ship shielded, and a replay of it keeps the grace and verifies. Without the
# grace the same replay goes its own way.
#   practice_start_test.sh HEADLESS CHECK SOURCE_DIR
set -u
headless=$1 check=$2 source=$3
. "$(dirname "$0")/../support/checks.sh"
grace=60
shield='DrawCircle 400 800 '

cp -r "$source/stageData" "$source/resources" "$work/"
: > "$work/none.keys"

# The trace frame in which the death screen first shows; empty when none does.
death_frame() {
  awk '/^frame /{f=$2} /NICE ONE/{print f; exit}' "$1"
}

# One start with no key held, for 2 seconds: alive through the grace, the shield on
# the ship in its first frame.
expect_grace() {
  local what=$1; shift
  ( cd "$work" && "$headless" "$@" --frames 120 --keys none.keys --trace run.trace 2> run.err ) ||
    { fail "$what: exit $?: $(cat "$work/run.err")"; return; }
  local died
  died=$(death_frame "$work/run.trace")
  [ -z "$died" ] || [ "$died" -ge "$grace" ] || fail "$what: the run ended in frame $died, within its grace"
  awk '/^frame 1$/{exit} {print}' "$work/run.trace" | grep -q "^$shield" || fail "$what: no shield in frame 0"
}

for file in "$source"/stageData/*.lvl; do
  stage=$(basename "$file" .lvl)
  last=$("$check" --timeline "$file" | awk '/ frames \(/{for (i = 1; i <= NF; i++) if ($(i + 1) ~ /^frames/) print $i}')
  [ -n "$last" ] || { fail "$stage: no length from vornak-check"; continue; }
  for part in 1 2 3 4; do
    seconds=$(awk -v f="$last" -v p="$part" 'BEGIN { printf "%.2f", f * p / 5 / 60 }')
    expect_grace "$stage --from $seconds" --stage "$stage" --from "$seconds"
  done
  middle=$("$check" --timeline "$file" | awk '$1 ~ /^[0-9]+$/ {n[++k] = $1} END {print n[int(k / 2)]}')
  expect_grace "$stage --from-line $middle" --stage-file "stageData/$stage.lvl" --from-line "$middle"
done

# A replay of a practice start says its grace and verifies; without that line the
# ship, standing still, is hit within the second.
( cd "$work" && rm -rf replays && "$headless" --stage stage1 --from 1:30 --frames 120 --keys none.keys --record ) ||
  fail "record: exit $?"
replay=$(ls "$work"/replays/*.keys 2> /dev/null | head -1)
if [ -z "$replay" ]; then
  fail "no replay recorded"
else
  grep -qx "# grace: $grace" "$replay" || fail "the replay does not say its grace: $(head -8 "$replay")"
  out=$( cd "$work" && "$headless" --verify "$replay" ) || fail "verify: $out"
  case "$out" in *"as recorded"*) ;; *) fail "verify: $out" ;; esac
  grep -v "^# grace:" "$replay" > "$work/graceless.keys"
  out=$( cd "$work" && "$headless" --verify graceless.keys ); status=$?
  [ "$status" -eq 1 ] || fail "a replay without its grace verified: $status $out"
fi

checks_finish practice_start
