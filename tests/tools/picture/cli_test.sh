#!/usr/bin/env bash
# vornak-picture as a program: its command line and exit statuses, its one-line
# errors on bad traces (truncated, broken, another program's, binary), and the three
# pictures of a real headless run read from standard input.
#   cli_test.sh PICTURE HEADLESS REPO_DIR
set -u
picture=$1 headless=$2 repo=$3
. "$(dirname "$0")/../../support/checks.sh"

# expect STATUS WANT ARGS...: the exit status, and for a failure one line on
# standard error that says WANT.
expect() {
  local status=$1 want=$2; shift 2
  local err got
  err=$( cd "$work" && "$picture" "$@" 2>&1 >/dev/null ); got=$?
  [ "$got" -eq "$status" ] || fail "$* exited $got, not $status: $err"
  [ "$status" -eq 0 ] && return
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$*: not one line: $err"
  case "$err" in *"$want"*) ;; *) fail "$*: '$err' does not say '$want'" ;; esac
}

mkdir -p "$work/resources" "$work/stageData"
cp "$repo"/resources/* "$work/resources/"
cp "$repo"/stageData/stage1.lvl "$work/stageData/"
printf '0 Z\n' > "$work/pick.keys"
# A PNG's size from its header (ImageMagick's policy may refuse a tall picture).
size() { od -An -tu1 -j16 -N8 "$work/$1" 2> /dev/null | awk '{ printf "%dx%d", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'; }
(cd "$work" && "$headless" --frames 600 --keys pick.keys --trace run.trace)
(cd "$work" && "$headless" --frames 5 --trace title.trace)

help=$(cd "$work" && "$picture" --help) || fail "--help did not exit 0"
case "$help" in *--sheet*--band*) ;; *) fail "--help does not list --sheet and --band" ;; esac

expect 2 "nothing to make"
expect 2 "--frame needs" run.trace --frame -1 f.png
expect 2 "--frame" run.trace --frame x f.png
expect 2 "--frame takes a frame number and a picture each time: --frame N OUT.png" run.trace --frame 5
expect 2 "--frame takes a frame number and a picture each time" run.trace --frame 1 a.png --frame 2
expect 2 "--from: not a time (m:ss such as 1:35, seconds below 60): 1:5" run.trace --band b.png --from 1:5
# A moment past the latest a start can ask for is refused, as vornak-headless refuses it.
expect 2 "--from: a time past ten hours: 99999" run.trace --band b.png --from 99999
expect 2 "must end in .png" run.trace --sheet s.jpg
expect 2 "--every needs" run.trace --sheet s.png --every 0
expect 2 "--every" run.trace --every 3
expect 2 "cannot read the trace" missing.trace --band b.png
expect 2 "not expected" run.trace --band b.png --colour red

# Broken traces: the trace's name, line and column, exit status 2.
head -n 100 "$work/run.trace" > "$work/cut.trace"
expect 2 "cut.trace:101:1: error: the trace ends before CloseWindow" cut.trace --frame 0 f.png
head -c 2000 "$work/run.trace" > "$work/mid.trace"
expect 2 "mid.trace:$(head -c 2000 "$work/run.trace" | wc -l | awk '{print $1 + 1}'):" mid.trace --frame 0 f.png
sed '50s/.*/DrawTextEx "x" 1 2/' "$work/run.trace" > "$work/broken.trace"
expect 2 "broken.trace:50:1: error: DrawTextEx: 9 fields expected, 3 found" broken.trace --band b.png
printf 'Hello, world\n' > "$work/foreign.trace"
expect 2 "foreign.trace:1:6: error:" foreign.trace --sheet s.png
head -c 4096 "$headless" > "$work/binary.trace"
expect 2 "binary.trace:1:1: error:" binary.trace --sheet s.png
sed '60a DrawPoly 3 "four" 5.5' "$work/run.trace" > "$work/unknown.trace"
expect 0 "" unknown.trace --frame 100 f.png

# Well-formed traces that lack what was asked for: exit status 1.
expect 1 "no frame 9999 (it has 600)" run.trace --frame 9999 f.png
expect 1 "no gameplay frame" title.trace --sheet s.png

# Longer runs than a picture holds: it is written with what fits, exit status 1.
mkdir -p "$work/calm/stageData"
ln -s "$work/resources" "$work/calm/resources"
printf 'Sniper/100/100/30/0/0\n' > "$work/calm/stageData/calm.lvl"
(cd "$work/calm" && "$headless" --frames 36100 --keys ../pick.keys --trace ../long.trace)
expect 1 "the band shows the run's first 36000 frames" long.trace --band long-band.png
[ "$(size long-band.png)" = 800x36000 ] || fail "long band is $(size long-band.png)"
head -n 20000 "$work/long.trace" > "$work/long-sheet.trace" && echo CloseWindow >> "$work/long-sheet.trace"
expect 1 "the sheet holds its first 600 frames" long-sheet.trace --sheet long-sheet.png --every 0.01
[ -s "$work/long-sheet.png" ] || fail "no sheet of the first 600 frames"

# The real run, from standard input: the three pictures at their sizes.
(cd "$work" && "$picture" --frame 300 frame.png --sheet sheet.png --band band.png < run.trace) ||
  fail "the pictures of a real run were not made"
[ "$(size frame.png)" = 800x960 ] || fail "frame is $(size frame.png)"
# 599 gameplay frames (frame 0 is the title): five thumbnails, at 0, 2, 4, 6, 8 s.
[ "$(size sheet.png)" = 1048x334 ] || fail "sheet is $(size sheet.png)"
[ "$(size band.png)" = 800x599 ] || fail "band is $(size band.png)"

# Several frames in one run, with --frame given for each or once for them all: each
# its own picture, the same as one made alone.
(cd "$work" && "$picture" run.trace --frame 0 title.png --frame 300 again.png --frame 450 later.png) ||
  fail "three --frame in one run were refused"
(cd "$work" && "$picture" --frame 300 pair-a.png 450 pair-b.png run.trace) || fail "--frame N OUT N OUT was refused"
for png in title.png again.png later.png pair-a.png pair-b.png; do
  [ "$(size "$png")" = 800x960 ] || fail "$png is $(size "$png")"
done
cmp -s "$work/frame.png" "$work/again.png" || fail "frame 300 differs when made with others"
cmp -s "$work/later.png" "$work/pair-b.png" || fail "frame 450 differs between the two ways of asking"
cmp -s "$work/frame.png" "$work/later.png" && fail "frames 300 and 450 are the same picture"

# The plot of a playtest's difficulty: from a file or from standard input, the same
# bytes each time, at the narrowest width for 20 seconds.
spike=$repo/tests/fixtures/playtest/spike.json
(cd "$work" && "$picture" "$spike" --difficulty plot.png) || fail "spike.json gave no plot"
(cd "$work" && "$picture" --difficulty again.png < "$spike") || fail "spike.json on standard input gave no plot"
[ "$(size plot.png)" = 800x344 ] || fail "the plot is $(size plot.png)"
cmp -s "$work/plot.png" "$work/again.png" || fail "one playtest gave two different plots"
expect 2 "excludes" "$spike" --difficulty d.png --sheet s.png
expect 2 "must end in .png" "$spike" --difficulty d.gif
expect 1 "cannot write no/such/folder/d.png" "$spike" --difficulty no/such/folder/d.png

# A playtest it cannot read: one line naming the file and what is wrong, exit status
# 2, and no plot.
refused() {
  expect 2 "$1: error: $2" "$1" --difficulty refused.png
  [ ! -e "$work/refused.png" ] || { fail "$1 gave a plot"; rm -f "$work/refused.png"; }
}
# Each of these is spike.json changed by a sed script.
while IFS='|' read -r name script want; do
  sed "$script" "$spike" > "$work/$name"
  refused "$name" "$want"
done << 'CASES'
no-seconds.json|/"seconds"/,/]/d|not a playtest: it has no "seconds"
seconds-text.json|s/"seconds": \[/"seconds": "hard", "was": [/|"seconds" must be an array of whole numbers from 0 to 100, not "hard"
half.json|s/"seconds": \[/"seconds": [0, 2.5,/|"seconds"[1] must be a whole number from 0 to 100, not 2.5
quoted.json|s/"seconds": \[/"seconds": [0, "7",/|"seconds"[1] must be a whole number from 0 to 100, not "7"
over.json|s/"seconds": \[/"seconds": [0, 101,/|"seconds"[1] is 101, not from 0 to 100
under.json|s/"seconds": \[/"seconds": [-1,/|"seconds"[0] is -1, not from 0 to 100
huge.json|s/"seconds": \[/"seconds": [100000000000000000000,/|"seconds"[0] must be a whole number from 0 to 100, not 1e+20
stage.json|s/"stage": "spike"/"stage": 7/|"stage" must be a string, not 7
cleared.json|s/"cleared": false/"cleared": "no"/|"cleared" must be true or false, not "no"
hardest.json|s/"second": 12/"second": 20/|"hardest"[0]."second" is 20, not from 0 to 19
late-hit.json|s/"frame": 1149/"frame": 1200/|"hit"."frame" is 1200, not from 0 to 1199
hit-cleared.json|s/"cleared": false/"cleared": true/|"hit" must be null when the stage was cleared
CASES
printf 'Hello, world\n' > "$work/words.json"
refused words.json "not JSON: parse error at line 1, column 1"
: > "$work/empty.json"
refused empty.json "not JSON"
head -c 4096 "$picture" > "$work/binary.json"
refused binary.json "not JSON"
printf '[0, 5]' > "$work/list.json"
refused list.json "not a playtest: its JSON is an array, not an object"
printf '{"seconds": [[[[[[[[[[0]]]]]]]]]]}' > "$work/deep.json"
refused deep.json "not a playtest: it nests deeper than 8 levels"
# Three days and a second, then ten million seconds, which no playtest's size holds.
{ printf '{"seconds": ['; yes 0, | head -n 259200 | tr -d '\n'; printf '0]}'; } > "$work/days.json"
refused days.json '"seconds" holds more than 259200 seconds'
{ printf '{"seconds": ['; yes 0, | head -n 10000000 | tr -d '\n'; printf '0]}'; } > "$work/ten-million.json"
refused ten-million.json "not a playtest: it is larger than 16 MiB"
mkdir "$work/folder.json"
refused folder.json "it cannot be read"
expect 2 "cannot read the playtest missing.json" missing.json --difficulty refused.png

checks_finish
