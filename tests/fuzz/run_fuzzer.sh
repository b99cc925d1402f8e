#!/usr/bin/env bash
# run_fuzzer.sh: runs a fuzzer for a while on a copy of its seed corpus, prints the
# figures and fails on any finding (crash, leak, undefined behaviour, timeout, out
# of memory).
#
#   tests/fuzz/run_fuzzer.sh FUZZER SECONDS [CORPUS DICT]
#
# Without CORPUS and DICT it is the stage-file fuzzer's run: the seeds are
# tests/fuzz/corpus/ and, when there are any, the shipped stages in stageData/ (each
# with a control byte of 0 added: no key bytes, Z held), with stage.dict. New inputs
# go to a temporary copy, so the repository is never changed. On a finding the
# temporary directory is kept, with the reproducer in it; rerun one with
#   FUZZER path/to/crash-file
set -euo pipefail

if { [ $# -ne 2 ] && [ $# -ne 4 ]; } || ! [[ $2 =~ ^[0-9]+$ ]] || [ "$2" -eq 0 ]; then
    echo "usage: $0 FUZZER SECONDS [CORPUS DICT]" >&2
    exit 2
fi
fuzzer=$(realpath "$1")
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
corpus=$(realpath "${3:-$here/corpus}")
dict=$(realpath "${4:-$here/stage.dict}")
name=$(basename "$fuzzer" | sed 's/^vornak-//; s/-fuzzer$//')
max_len=16384
# The message fuzzer's inputs reach past the server's own bounds: a message nested a
# hundred thousand deep is a few hundred kilobytes (its seeds made large by the
# fuzzer itself go further, see message_fuzzer.cpp).
[ "$name" = message ] && max_len=$((1 << 20))

work=$(mktemp -d "${TMPDIR:-/tmp}/vornak-fuzz-run-XXXXXX")
mkdir -p "$work/corpus" "$work/artifacts"
cp "$corpus"/* "$work/corpus/"
if [ $# -eq 2 ]; then
    shopt -s nullglob
    for stage in "$repo"/stageData/*.lvl; do
        stem=$(basename "$stage" .lvl | tr -c 'A-Za-z0-9_.-' '_')
        { head -c $((max_len - 1)) "$stage"; printf '\0'; } > "$work/corpus/shipped-$stem"
    done
    shopt -u nullglob
fi

status=0
"$fuzzer" "$work/corpus" \
    -dict="$dict" \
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
coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$work/log" | tail -n 1 || true)
inputs=$(find "$work/corpus" -type f | wc -l)
echo "$name fuzzer: ${seconds}s, ${execs:-?} executions (${rate:-?}/s), ${coverage:-cov ?}, corpus ${inputs} inputs, peak RSS ${rss:-?} MB"

findings=$(find "$work/artifacts" -type f | wc -l)
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|runtime error:|^SUMMARY: ' "$work/log"; then
    echo "$name fuzzer: FAILED (exit status $status); log and reproducers kept in $work" >&2
    grep -E 'ERROR|runtime error:|SUMMARY:|invariant broken|Test unit written' "$work/log" | head -n 20 >&2 || true
    exit 1
fi
rm -rf "$work"
echo "$name fuzzer: no findings"
