#!/usr/bin/env bash
# vornak-pattern as a program: --help lists every pattern with an example, each
# example's lines check clean with vornak-check (warnings as errors), and a wrong
# command line is one line on standard error with exit status 2, a mistyped option
# with the option it was a slip of.
#   cli_test.sh PATTERN CHECK
set -u
pattern=$1 check=$2
. "$(dirname "$0")/../../support/checks.sh"

help=$("$pattern" --help) || fail "--help did not exit 0"
for name in ring fan wall stream spiral; do
  example=$(printf '%s\n' "$help" | grep -m1 "^ *vornak-pattern $name ") || { fail "--help has no example of $name"; continue; }
  read -r -a words <<< "$example"
  "$pattern" "${words[@]:1}" > "$work/$name.lvl" || { fail "$example exited $?"; continue; }
  head -n1 "$work/$name.lvl" | grep -q "^# vornak-pattern $name --" || fail "$name: the first line does not name it"
  out=$("$check" -Werror --color=never "$work/$name.lvl" 2>&1) || fail "$example does not check clean: $out"
  "$pattern" "$name" --help | grep -q -- "--size" || fail "$name --help lists no --size"
done

expect() {
  local want=$1; shift
  local err status
  err=$("$pattern" "$@" 2>&1 > /dev/null); status=$?
  [ "$status" -eq 2 ] || fail "$* exited $status, not 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$*: not one line: $err"
  case "$err" in "vornak-pattern: error: "*"$want"*) ;; *) fail "$*: '$err' does not say '$want'" ;; esac
}
expect "name a pattern: ring, fan, wall, stream or spiral"
expect "--count needs a number, not 'many'" ring --count many
expect "--count needs a whole number from 1 to 2000, not 0" ring --count 0
# Whole numbers too large for the parser are out of the option's range all the same.
expect "--count needs a whole number from 1 to 2000, not 2147483648" ring --count 2147483648
expect "--size needs a whole number from 1 to 200, not -99999999999" wall --size -99999999999
expect "--every needs a whole number from 1 to 3600, not 18446744073709551616" stream --every 18446744073709551616
expect "--spread needs a number from 0 to 360, not 1e+300" fan --spread 1e300
expect "--colour" ring --colour red
expect "--colour (vornak-pattern PATTERN --help lists its options)" ring --colour red
expect "--cout; did you mean --count?" ring --cout 12
expect "; did you mean --count?" ring count 12
expect "--gap-widht; did you mean --gap-width?" wall --gap-widht 90
expect "--evry; did you mean --every?" stream --evry 3
expect "the gap leaves no bullet in the wall" wall --gap-width 900
expect "does not check clean" ring --count 40 --y -40

checks_finish "vornak-pattern"
