#!/usr/bin/env bash
# vornak-headless run as an outside program runs it: its command line, its errors
# and a golden trace of start-up and the first frames of a stage.
#   runner_test.sh HEADLESS TESTS_DIR RESOURCES_DIR
# With UPDATE_GOLDEN=1 the golden trace is written anew instead of compared.
set -u
headless=$1 tests=$2 resources=$3
. "$(dirname "$0")/../support/checks.sh"

# Each bad command line: exit status 2, one line on standard error naming it.
expect_refused() {
  local want=$1; shift
  local err status
  err=$( cd "$work" && timeout 30 "$headless" "$@" 2>&1 >/dev/null ); status=$?
  [ "$status" -eq 2 ] || fail "$* exited $status, not 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$*: not one line: $err"
  case "$err" in *"$want"*) ;; *) fail "$*: '$err' does not say '$want'" ;; esac
}

mkdir -p "$work/stageData" "$work/resources"
cp -r "$tests/fixtures/golden/stageData/." "$work/stageData/"
cp "$resources"/* "$work/resources/"
printf '0 Z\n3 SPACE\n' > "$work/bad.keys"
printf '0 Z\n' > "$work/unread.keys"; chmod 000 "$work/unread.keys"

expect_refused "--frames is required"
expect_refused "--frames needs a whole number" --frames -1
expect_refused "--frames needs a whole number" --frames 12x
expect_refused "--frames takes at most 15552000 (three days of game time)" --frames 2147483648
expect_refused "--speed" --frames 1 --speed 2
expect_refused "--trace" --frames 1 --trace
expect_refused "bad.keys:2: unknown key: SPACE" --frames 1 --keys bad.keys
printf '0 Z\n1 STICK_X=nan\n' > "$work/lean.keys"
expect_refused "lean.keys:2: the stick's lean is not a number: STICK_X=nan" --frames 1 --keys lean.keys
expect_refused "cannot read the key script" --frames 1 --keys missing.keys
[ "$(id -u)" -eq 0 ] || expect_refused "cannot read the key script" --frames 1 --keys unread.keys
expect_refused "cannot write the trace" --frames 1 --trace no/such/folder/trace
expect_refused "cannot read the key script" --frames 1 --keys stageData
# Larger than any key script: refused before it is read whole, a line of it or not.
head -c $((16 * 1024 * 1024 + 1)) /dev/zero > "$work/nul.keys"
{ printf '0 '; head -c $((20 * 1024 * 1024)) /dev/zero | tr '\0' Z; echo; } > "$work/line.keys"
expect_refused "nul.keys: more than 16 MiB: too large for a key script" --frames 1 --keys nul.keys
expect_refused "line.keys: more than 16 MiB: too large for a key script" --frames 1 --keys line.keys
expect_refused 'no stage named "nope" in stageData/ (first, second)' --frames 1 --stage nope
expect_refused "--from needs --stage NAME" --frames 1 --from 10
expect_refused "--json requires --verify" --frames 1 --json
# --verify plays the replay as its header says: a start option beside it is refused.
for option in --stage --from --from-line --frame-log; do
  expect_refused "--verify goes alone, or with --stage-file (not $option)" --verify r.keys "$option" 1
done
for time in -5 abc 1:75 1e3 nan; do
  expect_refused "--from: not a time" --frames 1 --stage first --from "$time"
done
# Past the latest moment a start can ask for, in the words vornak-picture uses too.
expect_refused "--from: a time past ten hours: 99999" --frames 1 --stage first --from 99999

# A key script that holds no key is a valid one: empty, or only comments and blanks.
: > "$work/empty.keys"
printf '# nothing held

   
' > "$work/comments.keys"
for script in empty.keys comments.keys; do
  ( cd "$work" && "$headless" --frames 2 --keys "$script" --trace - > /dev/null ) || fail "$script was refused"
done
( cd "$work" && "$headless" --help | grep -q -- "--untouchable" ) || fail "--help does not list --untouchable"
help=$(cd "$work" && "$headless" --help)
for word in Z LEFT_SHIFT F11 ENTER LEFT_ALT UNFOCUSED PAD_A PAD_START STICK_X=LEAN; do
  case "$help" in *" $word"*) ;; *) fail "--help does not list the key script word $word" ;; esac
done
printf '0 SHIFT\n' > "$work/near.keys"
expect_refused "near.keys:1: unknown key: SHIFT; did you mean LEFT_SHIFT?" --frames 1 --keys near.keys

# What cannot be read or written as a file is refused in words, never waited on: a
# named pipe that no program opens (after a moment for one to come), a folder.
mkfifo "$work/pipe"
expect_refused "cannot read the key script pipe: a named pipe that no program writes to" --frames 1 --keys pipe
expect_refused "cannot read the replay pipe: a named pipe that no program writes to" --verify pipe
expect_refused "--save-at: cannot read the file to save pipe: a named pipe that no program writes to" \
  --frames 1 --stage first --save-at 1:pipe
expect_refused "cannot write the trace pipe: a named pipe that no program reads" --frames 1 --trace pipe
expect_refused "cannot write the frame log pipe: a named pipe that no program reads" --frames 1 --frame-log pipe
expect_refused "--stage-file: no stage file pipe: a named pipe, not a file" --frames 1 --stage-file pipe
expect_refused "cannot read the key script stageData: a folder, not a file" --frames 1 --keys stageData
expect_refused "cannot write the trace stageData: a folder, not a file" --frames 1 --trace stageData
expect_refused "cannot read the key script missing.keys: no such file" --frames 1 --keys missing.keys
# A device is read and written as it always was: /dev/null is an empty key script.
( cd "$work" && "$headless" --frames 1 --keys /dev/null --trace /dev/null ) || fail "--keys /dev/null was refused"
# A pipe with a program at its other end is read and written as a file is: process
# substitution, standard input, and a named pipe whose other end is open first. That
# end is this shell's, held open for reading and writing (which never waits), so that
# nothing here depends on when another program gets to run.
printf '0-3 Z\n2 LEFT\n' > "$work/moves.keys"
( cd "$work" && "$headless" --frames 6 --keys moves.keys --trace piped.want ) || fail "the run from a file failed"
( cd "$work" && timeout 30 "$headless" --frames 6 --keys <(cat moves.keys) --trace - > piped.sub ) ||
  fail "a key script from process substitution was refused"
( cd "$work" && timeout 30 "$headless" --frames 6 --keys /dev/stdin --trace - < <(cat moves.keys) > piped.stdin ) ||
  fail "a key script on standard input was refused"
# has_open PID FILE: whether the runner, as process PID, has FILE open. Until it has
# started, PID is this shell's fork, which still holds this shell's end of the pipe
# for a moment: that end is not the runner's.
has_open() {
  [ "$(readlink /proc/"$1"/exe)" = "$(realpath "$headless")" ] || return 1
  for fd in /proc/"$1"/fd/*; do [ "$(readlink "$fd")" = "$2" ] && return 0; done
  return 1
}
(
  cd "$work" && exec 3<> pipe && cat moves.keys >&3
  "$headless" --frames 6 --keys pipe --trace - > piped.named 3>&- &
  reader=$!
  # Its end of input comes when this shell lets go of the pipe, once the runner holds it.
  until has_open "$reader" "$work/pipe" || ! kill -0 "$reader" 2> /dev/null; do sleep 0.01; done
  exec 3>&-
  wait "$reader"
) || fail "a named pipe with a writer was refused"
(
  cd "$work" && exec 3<> pipe
  timeout 30 "$headless" --frames 6 --keys moves.keys --trace pipe 3>&- && head -c "$(stat -c %s piped.want)" <&3 > piped.read
) || fail "a trace into a named pipe with a reader was refused"
for got in sub stdin named read; do
  cmp -s "$work/piped.want" "$work/piped.$got" || fail "the trace through a pipe ($got) differs"
done

# No frames: start-up, then CloseWindow straight away; no --trace writes nothing.
zero=$( cd "$work" && "$headless" --frames 0 --trace - ) || fail "--frames 0 failed"
[ "$(printf '%s\n' "$zero" | head -n 1)" = 'InitWindow 800 960 "Vornak"' ] || fail "--frames 0 does not start with InitWindow"
[ "$(printf '%s\n' "$zero" | tail -n 1)" = "CloseWindow" ] || fail "--frames 0 does not end with CloseWindow"
printf '%s\n' "$zero" | grep -q '^frame' && fail "--frames 0 ran a frame"
quiet=$( cd "$work" && "$headless" --frames 5 ) || fail "a run without --trace failed"
[ -z "$quiet" ] || fail "a run without --trace wrote: $quiet"

# The golden trace, written to a file and to standard output alike, on two runs.
golden="$tests/fixtures/golden/trace"
( cd "$work" && "$headless" --frames 24 --keys "$tests/fixtures/golden/keys" --trace run1 ) || fail "golden run failed"
( cd "$work" && "$headless" --frames 24 --keys "$tests/fixtures/golden/keys" --trace - > run2 ) || fail "second run failed"
cmp -s "$work/run1" "$work/run2" || fail "two runs gave different traces"
if [ "${UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$work/run1" "$golden"
  echo "golden trace written to $golden"
else
  diff -u "$golden" "$work/run1" > "$work/diff" || { fail "trace differs from $golden"; head -n 40 "$work/diff"; }
fi

checks_finish "headless runner"
