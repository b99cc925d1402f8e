# checks.sh: what the tests of the programs share, sourced by each: a scratch folder
# in $work that goes at the end, a count of failed checks, and the closing line.
#   . "$(dirname "$0")/.../support/checks.sh"; ...; checks_finish NAME
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The closing line when every check passed, and the exit status: 1 on any failure.
checks_finish() {
  [ "$failures" -eq 0 ] && echo "${1:+$1: }all checks passed"
  exit $((failures > 0))
}

# checker_findings CHECK FILE: vornak-check's findings for FILE, one a line as it
# prints them without the file's name, `LINE:COLUMN: KIND: MESSAGE [ID]` (the column
# in bytes from 1), sorted: what an editor's findings are held against.
checker_findings() {
  local base
  base=$(basename "$2")
  ( cd "$(dirname "$2")" && "$1" --color=never "$base" ) |
    awk -v prefix="$base:" 'index($0, prefix) == 1 && substr($0, length(prefix) + 1) ~ /^[0-9]+:[0-9]+: / {
      print substr($0, length(prefix) + 1) }' | sort -t: -k1,1n -k2,2n
}
