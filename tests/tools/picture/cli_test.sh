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
expect 2 "--from needs a time such as 95, 95.5 or 1:35, not '1:5'" run.trace --band b.png --from 1:5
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
for picture in title.png again.png later.png pair-a.png pair-b.png; do
  [ "$(size "$picture")" = 800x960 ] || fail "$picture is $(size "$picture")"
done
cmp -s "$work/frame.png" "$work/again.png" || fail "frame 300 differs when made with others"
cmp -s "$work/later.png" "$work/pair-b.png" || fail "frame 450 differs between the two ways of asking"
cmp -s "$work/frame.png" "$work/later.png" && fail "frames 300 and 450 are the same picture"

checks_finish
