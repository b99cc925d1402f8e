#!/usr/bin/env bash
# run_fuzzer.sh: runs the stage-file fuzzer for a while on a copy of its seed corpus,
# prints the figures and fails on any finding (crash, leak, undefined behaviour,
# timeout, out of memory).
#
#   tests/fuzz/run_fuzzer.sh FUZZER SECONDS
#
# The seeds are tests/fuzz/corpus/ and, when there are any, the shipped stages in
# stageData/ (each with a control byte of 0 added: no key bytes, Z held). New inputs
# go to a temporary copy, so the repository is never changed. On a finding the
# temporary directory is kept, with the reproducer in it; rerun one with
#   FUZZER path/to/crash-file
set -euo pipefail

if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]] || [ "$2" -eq 0 ]; then
    echo "usage: $0 FUZZER SECONDS" >&2
    exit 2
fi
fuzzer=$(realpath "$1")
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
max_len=16384

work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-fuzz-run-XXXXXX")
mkdir -p "$work/corpus" "$work/artifacts"
cp "$here"/corpus/* "$work/corpus/"
shopt -s nullglob
for stage in "$repo"/stageData/*.lvl; do
    name=$(basename "$stage" .lvl | tr -c 'A-Za-z0-9_.-' '_')
    { head -c $((max_len - 1)) "$stage"; printf '\0'; } > "$work/corpus/shipped-$name"
done
shopt -u nullglob

status=0
"$fuzzer" "$work/corpus" \
    -dict="$here/stage.dict" \
    -max_total_time="$seconds" \
    -max_len="$max_len" \
    -rss_limit_mb=2048 \
    -timeout=10 \
    -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" \
    > "$work/log" 2>&1 || status=$?

stat() { sed -n "s/^stat::$1: *//p" "$work/log" | tail -n 1; }
execs=$(stat number_of_executed_units)
rate=$(stat average_exec_per_sec)
rss=$(stat peak_rss_mb)
corpus=$(find "$work/corpus" -type f | wc -l)
echo "stage fuzzer: ${seconds}s, ${execs:-?} executions (${rate:-?}/s), corpus ${corpus} inputs, peak RSS ${rss:-?} MB"

findings=$(find "$work/artifacts" -type f | wc -l)
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|runtime error:|^SUMMARY: ' "$work/log"; then
    echo "stage fuzzer: FAILED (exit status $status); log and reproducers kept in $work" >&2
    grep -E 'ERROR|runtime error:|SUMMARY:|invariant broken|Test unit written' "$work/log" | head -n 20 >&2 || true
    exit 1
fi
rm -rf "$work"
echo "stage fuzzer: no findings"
