#!/usr/bin/env bash
# vornak-check run as an author runs it: a file of bad lines gives each diagnostic at
# its line and column with an excerpt and a caret, the shipped stages check clean,
# and the exit statuses, -Werror, -Wno-ID, --help, colour, folders, --timeline and
# lines of any length.
#   cli_test.sh VORNAK_CHECK REPOSITORY
set -u
check=$(realpath "$1") repo=$(realpath "$2")
fixtures=$repo/tests/fixtures/check
. "$(dirname "$0")/../../support/checks.sh"

# run WANT_STATUS ARGS...: runs in $work, keeps stdout in $work/out and stderr in $work/err.
run() {
  local want=$1; shift
  ( cd "$work" && "$check" "$@" > out 2> err ); local status=$?
  [ "$status" -eq "$want" ] || fail "vornak-check $* exited $status, not $want: $(head -c 300 "$work/err")"
}

# Each bad line: its line, column, kind and ID, then the line itself and a caret under the column.
cp "$fixtures/bad.lvl" "$work/bad.lvl"
run 1 bad.lvl
grep -E '^bad.lvl:[0-9]+:[0-9]+: (error|warning|note): .* \[[a-z-]+\]$' "$work/out" |
  sed -E 's/^[^:]*:([0-9]+):([0-9]+): (error|warning|note): .*\[(.*)\]$/\1:\2 \3 \4/' > "$work/got"
diff -u "$fixtures/bad.expected" "$work/got" > "$work/diff" || { fail "diagnostics differ"; cat "$work/diff"; }
awk -v file="$work/bad.lvl" '
  BEGIN { while ((getline l < file) > 0) { sub(/\r$/, "", l); src[++n] = l } }
  /^bad.lvl:[0-9]+:[0-9]+: / { split($0, p, ":"); line = p[2]; col = p[3]; state = 1; next }
  state == 1 { if ($0 != src[line] && src[line] !~ /\t/) { print "excerpt of line " line ": " $0; bad = 1 } state = 2; next }
  state == 2 { if (index($0, "^") != col) { print "caret of line " line " at " index($0, "^") ", not " col; bad = 1 } state = 0 }
  END { exit bad }' "$work/out" || fail "an excerpt or caret is wrong"
grep -qx 'bad.lvl: 223 frames (0:03), 7 bullets, 7 Direct, 0 Shotgunner, 5 drifting; 7 errors, 15 warnings' "$work/out" ||
  fail "summary line: $(tail -n 1 "$work/out")"

# The shipped stages, from the repository root as the game lists them: clean.
( cd "$repo" && "$check" > "$work/shipped" 2>&1 ); status=$?
[ "$status" -eq 0 ] || fail "the shipped stages exit $status"
[ "$(grep -c "; 0 errors, 0 warnings$" "$work/shipped")" -eq 3 ] || fail "shipped stages: $(cat "$work/shipped")"
grep -qE ': (error|warning|note):' "$work/shipped" && fail "the shipped stages give diagnostics: $(cat "$work/shipped")"

# Warnings alone pass, fail with -Werror, and pass again with that warning turned off.
printf '# w\ndirect/400/-20/46/0/2\n' > "$work/warn.lvl"
run 0 warn.lvl
run 1 -Werror warn.lvl
run 0 -Werror -Wno-type-case warn.lvl
grep -q 'type-case' "$work/out" && fail "-Wno-type-case still shows it"
run 1 -Wno-type-case bad.lvl

# Usage problems and unreadable paths: status 2 and one line on standard error.
expect_usage() {
  local want=$1; shift
  run 2 "$@"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$*: not one line: $(cat "$work/err")"
  grep -qF -- "$want" "$work/err" || fail "$*: '$(cat "$work/err")' does not say '$want'"
}
expect_usage "--bogus" --bogus
expect_usage "unknown warning option: -Wno-bogus" -Wno-bogus bad.lvl
expect_usage "cannot be turned off" -Wno-spawn-unreadable bad.lvl
expect_usage "sometimes" --color=sometimes bad.lvl
expect_usage "cannot read missing.lvl" missing.lvl
expect_usage "cannot read stageData" # no stageData/ in $work

# --help lists every check with its ID.
run 0 --help
for id in spawn-unreadable wait-unreadable not-a-comment sleep-in-line few-fields number-tail type-case \
  offscreen-start never-leaves non-finite bad-size stray-entry no-stages empty-stage trailing-fields still-enemy \
  large-size title-order wait-slip type-typo blank-spaces pair-mark unspaced-passage sinking-shooter never-seen; do
  grep -qE "^  $id +(error|warning|note) +[^ ]" "$work/out" || fail "--help does not list $id with an example"
done

# Colour only when asked for or on a terminal (standard output is a file here).
run 1 bad.lvl
grep -q $'\033\\[' "$work/out" && fail "colour written to a file"
run 1 --color=always bad.lvl
grep -q $'\033\\[1;31merror' "$work/out" || fail "--color=always gives no red error"

# A folder: entries that open no stage, the title's order, then each stage.
mkdir -p "$work/stageData/old"
printf 'Direct/400/-20/46/0/2\n' > "$work/stageData/stage1.lvl"
cp "$work/stageData/stage1.lvl" "$work/stageData/stage10.lvl"
cp "$work/stageData/stage1.lvl" "$work/stageData/stage2.lvl"
printf 'notes\n' > "$work/stageData/notes.txt"
run 0
grep -q "^stageData/notes.txt:1:1: warning: .*'notes'.*'stageData/notes.lvl'.* \[stray-entry\]$" "$work/out" ||
  fail "no stray-entry for notes.txt"
grep -q "^stageData/old:1:1: warning: .*(a folder).* \[stray-entry\]$" "$work/out" || fail "no stray-entry for old/"
grep -q "^stageData: note: .*stage1, stage10, stage2 \[title-order\]$" "$work/out" || fail "no title-order note"
[ "$(grep -c ' frames\? (' "$work/out")" -eq 3 ] || fail "a folder of three stages gives $(grep -c ' frames\? (' "$work/out") summaries"
run 1 -Werror stageData
# A folder with no stage file says so: a warning, for no stage is wrong.
mkdir -p "$work/nothing" "$work/notes" && printf 'notes\n' > "$work/notes/notes.txt"
for folder in nothing notes; do
  run 0 $folder
  grep -qx "$folder: warning: the folder holds no stage file (NAME.lvl), so nothing in it is checked \[no-stages\]" \
    "$work/out" || fail "an empty folder ($folder) gives: $(cat "$work/out")"
  run 1 -Werror $folder
done

# --timeline: the frame of each timed line, and the lines that share a frame.
printf 'Sleep/120\nBullet/100/-20/10/0/3\n&Bullet/200/-20/10/0/3\nBullet/300/-20/10/0/3\nSleep/1\n' > "$work/pairs.lvl"
run 0 --timeline pairs.lvl
awk 'NR > 2 && NF > 0 && $1 ~ /^[0-9]+$/ { print $1, $2, $3, $4 }' "$work/out" > "$work/rows"
printf '1 0 0:00 wait\n2 60 0:01 Bullet\n3 60 0:01 =\n4 61 0:01 Bullet\n5 61 0:01 =\n' > "$work/want"
diff -u "$work/want" "$work/rows" || fail "timeline rows differ"
grep -q '(same frame as line 2)$' "$work/out" || fail "the pairing is not named"

# A line of any length gives a few hundred bytes of output: its quotes and its excerpt
# are cut with "…", and the caret stays under its column. A file of NUL bytes is one
# line; a folder's .lvl link to it is checked the same.
head -c 1000000 /dev/zero > "$work/nul.lvl"
ys=$(head -c 300000 /dev/zero | tr '\0' y)
printf 'Bullet/%100000s400/-20/10/0/2zz%s\nDirect/400/-20/46/0/1/%s\n' '' "$ys" "$ys" > "$work/long.lvl"
mkdir "$work/linked" && ln -s ../nul.lvl "$work/linked/nul.lvl"
for args in "1 nul.lvl" "0 long.lvl" "1 linked"; do
  run $args
  [ "$(wc -c < "$work/out")" -lt 6000 ] || fail "vornak-check ${args#* } writes $(wc -c < "$work/out") bytes"
done
run 1 nul.lvl
grep -qF "the x field '\x00\x00" "$work/out" && grep -qF "…' (1000000 bytes) does not read" "$work/out" ||
  fail "the NUL line's quote is not cut: $(head -c 300 "$work/out")"
run 0 long.lvl
# The finding at column 100022 of line 1: the excerpt starts and ends with "…", and
# the caret's cell (the first "…" takes one) holds the tail's first 'z'.
excerpt=$(grep -A2 '^long.lvl:1:100022: warning: ' "$work/out" | sed -n 2p)
caret=$(grep -A2 '^long.lvl:1:100022: warning: ' "$work/out" | sed -n 3p)
[[ $excerpt == …*… && $caret =~ ^\ +\^$ ]] || fail "no cut excerpt and caret at 1:100022: $excerpt / $caret"
(LC_ALL=C; [ "${excerpt:${#caret}+1:2}" = zz ]) || fail "the caret is not under the tail: $excerpt / $caret"
grep -q "^long.lvl:2:23: note: the text after the sixth field, 'y*…' (300000 bytes), is ignored" "$work/out" ||
  fail "the trailing text is not cut: $(grep trailing-fields "$work/out" | head -c 400)"

checks_finish "vornak-check"
