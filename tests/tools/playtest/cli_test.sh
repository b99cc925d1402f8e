#!/usr/bin/env bash
# vornak-playtest run as an author runs it: a closed wall is not cleared, and the
# wall's lines are named; a wall with a gap is cleared by a player who reacts in time
# and not by one who reacts too late; aimed shots that hit a ship standing still are
# dodged; every route written is a replay that the headless runner verifies; any
# number of jobs gives the same route and figures; Ctrl-C still gives a verdict and
# a route; a bad command line or a file that is not a stage is one line and status 2.
#   cli_test.sh VORNAK_PLAYTEST VORNAK_HEADLESS REPOSITORY
set -u
playtest=$(realpath "$1") headless=$(realpath "$2") repo=$(realpath "$3")
fixtures=$repo/tests/fixtures/playtest
. "$(dirname "$0")/../../support/checks.sh"
cp "$fixtures"/*.lvl "$work/"

# run WANT_STATUS NAME ARGS...: the playtest in $work; its output in $work/NAME.out,
# its errors in $work/NAME.err, and its route in $work/NAME.keys.
run() {
  local want=$1 name=$2; shift 2
  ( cd "$work" && "$playtest" "$@" --replay "$name.keys" > "$name.out" 2> "$name.err" ); local status=$?
  [ "$status" -eq "$want" ] || fail "vornak-playtest $* exited $status, not $want: $(head -c 300 "$work/$name.err")"
}

# verified NAME STAGE: the route NAME.keys is a replay that plays to its own score on STAGE.
verified() {
  ( cd "$work" && "$headless" --verify "$1.keys" --stage-file "$2" > "$1.verify" 2>&1 ) ||
    fail "the route $1 does not verify: $(cat "$work/$1.verify")"
}

said() { grep -qE -- "$2" "$work/$1.out" || fail "$1 does not say /$2/: $(head -n 3 "$work/$1.out")"; }

# Name, status, what the first line says, options.
while read -r name status says options; do
  run "$status" "$name" "${name%%-*}.lvl" $options
  said "$name" "$says"
  verified "$name" "${name%%-*}.lvl"
  [ -s "$work/$name.err" ] && fail "$name wrote to standard error on a pipe: $(head -c 200 "$work/$name.err")"
done << 'EOF_CASES'
wall         1 ^wall.lvl:.*not.cleared.*every.route.is.hit.at.0:01.81$
gap          0 ^gap.lvl:.cleared.by.a.player.who.reacts.in.10.frames
gap-slow     1 ^gap.lvl:.not.cleared.by.a.player.who.reacts.in.120.frames --reaction 120
directs      0 ^directs.lvl:.cleared
EOF_CASES

# The wall's hit is named by the wall's own lines (3 to 23), as the checker names lines.
grep -qE '^wall\.lvl:([3-9]|1[0-9]|2[0-3]):1: note: ' "$work/wall.out" || fail "no wall line named: $(cat "$work/wall.out")"
grep -qE '^wall\.lvl:(1|2):' "$work/wall.out" && fail "a line before the wall is named: $(cat "$work/wall.out")"

# The Directs' bursts hit a ship that only fires.
printf '0-599 Z\n' > "$work/fire.keys"
( cd "$work" && "$headless" --stage-file directs.lvl --frames 600 --keys fire.keys --record > /dev/null 2>&1 )
grep -qE '^# frames: [0-9]{1,3}$' "$work"/replays/directs_*.keys 2> /dev/null && ! grep -q '^# frames: 600$' \
  "$work"/replays/directs_*.keys || fail "a ship standing still lived through the Directs"

# Any number of jobs: the same route, byte for byte, and the same figures.
for jobs in 1 4; do run 0 "jobs$jobs" gap.lvl --json --jobs "$jobs"; done
cmp -s "$work/jobs1.keys" "$work/jobs4.keys" || fail "--jobs 1 and --jobs 4 write different routes"
sed 's/jobs[14]/JOBS/' "$work/jobs1.out" > "$work/jobs1.json"
sed 's/jobs[14]/JOBS/' "$work/jobs4.out" > "$work/jobs4.json"
cmp -s "$work/jobs1.json" "$work/jobs4.json" || fail "--jobs 1 and --jobs 4 give different figures"
python3 - "$work/jobs1.out" << 'EOF_PY' || fail "the JSON does not hold what it says"
import json, sys
run = json.load(open(sys.argv[1]))
assert run["cleared"] is True and run["hit"] is None, run
assert len(run["seconds"]) == (run["frames"] + 59) // 60, run
assert all(0 <= d <= 100 for d in run["seconds"]), run
assert run["score"] == 5 * run["grazes"] + 50 * run["kills"], run
EOF_PY

# Stages that are over at once, or never start: verdicts, and routes that verify.
: > "$work/empty.lvl"
printf 'Sleep/100\n' > "$work/waits.lvl"
printf 'Bullet/404/804/20/0/0\n' > "$work/atonce.lvl"
while read -r name status says; do
  run "$status" "$name" "$name.lvl"
  said "$name" "$says"
  verified "$name" "$name.lvl"
done << 'EOF_CASES'
empty   0 cleared.*in.0:00.01
waits   0 cleared.*in.0:00.83
atonce  1 every.route.is.hit.at.0:00.00$
EOF_CASES

# Ctrl-C once the jobs are at work: what was found so far, and a route that verifies.
( cd "$work" && exec "$playtest" "$repo/stageData/stage3-finale.lvl" --jobs 2 --replay stopped.keys > stopped.out 2> stopped.err ) &
pid=$!
for _ in $(seq 600); do pgrep -P "$pid" > /dev/null && break; kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
kill -INT "$pid"
wait "$pid"; status=$?
[ "$status" -eq 1 ] || fail "a stopped playtest exited $status, not 1: $(cat "$work/stopped.err")"
said stopped "stopped at [0-9]:[0-9]{2}\.[0-9]{2}, before the end"
( cd "$work" && "$headless" --verify stopped.keys --stage-file "$repo/stageData/stage3-finale.lvl" > stopped.verify 2>&1 ) ||
  fail "the stopped route does not verify: $(cat "$work/stopped.verify")"

# Bad command lines and files that are not stages: one line on standard error, status 2.
printf 'PNG\0\0\0binary\n' > "$work/picture.lvl"
printf 'nothing here\nnor here\n' > "$work/words.lvl"
mkdir "$work/folder.lvl"
while read -r says args; do
  ( cd "$work" && "$playtest" $args > bad.out 2> bad.err ); status=$?
  [ "$status" -eq 2 ] || fail "vornak-playtest $args exited $status, not 2"
  [ "$(wc -l < "$work/bad.err")" -eq 1 ] || fail "$args: not one line: $(cat "$work/bad.err")"
  grep -qE -- "$says" "$work/bad.err" || fail "$args: '$(cat "$work/bad.err")' does not say /$says/"
done << 'EOF_CASES'
--reaction.*1.to.600        gap.lvl --reaction 0
--jobs.*1.to.256            gap.lvl --jobs 100000
--lookahead.*1.to.600       gap.lvl --lookahead -1
--routes                    gap.lvl --routes many
STAGE.is.required           --json
no.stage.file.missing.lvl   missing.lvl
folder.lvl:.a.folder        folder.lvl
picture.lvl:.not.a.stage    picture.lvl
words.lvl:.not.a.stage      words.lvl
EOF_CASES
( cd "$work" && "$playtest" --help > help.out ) || fail "--help failed"
grep -q -- "--lookahead" "$work/help.out" || fail "--help does not name --lookahead"

checks_finish playtest.cli
