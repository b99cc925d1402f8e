#!/usr/bin/env bash
# side-by-side.sh, sourced: side_by_side COMMAND... -- COMMAND... runs two commands at
# once, each on a core of its own. Their outputs are kept apart and shown
# whole once both have ended, the first's before the second's, so that a failure's
# output reads as it would alone; it fails when either failed.
side_by_side() {
  local first=() status=0 out first_pid second_pid
  while [ $# -gt 0 ] && [ "$1" != -- ]; do first+=("$1"); shift; done
  [ $# -gt 1 ] && [ ${#first[@]} -gt 0 ] || { echo "usage: side_by_side COMMAND... -- COMMAND..." >&2; return 2; }
  shift
  out=$(mktemp -d "${TMPDIR:-/tmp}/vornak-side-by-side-XXXXXX")
  "${first[@]}" > "$out/first" 2>&1 &
  first_pid=$!
  "$@" > "$out/second" 2>&1 &
  second_pid=$!
  wait "$first_pid" || status=1
  wait "$second_pid" || status=1
  cat "$out/first" "$out/second"
  rm -rf "$out"
  return "$status"
}
