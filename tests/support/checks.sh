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
