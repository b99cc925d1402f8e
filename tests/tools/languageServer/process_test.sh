#!/usr/bin/env bash
# The real `vornak-check --lsp` over pipes, as an editor starts it: it answers
# initialize, publishes the findings of an opened text, answers shutdown and leaves
# on exit with 0 (1 without shutdown); --lsp with a PATH is a usage problem. Input
# that once crashed it (params and an id nested a hundred thousand deep) or left it
# deaf (a length never delivered) gets the protocol's error, and it goes on.
#   process_test.sh VORNAK_CHECK
set -u
export LC_ALL=C
check=$(realpath "$1")
. "$(dirname "$0")/../../support/checks.sh"

frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }

# next_message: the body of the server's next message in $body (waits for it, up to a minute).
next_message() {
  local line length=
  body=
  while IFS= read -r -t 60 -u "${LSP[0]}" line; do
    line=${line%$'\r'}
    [ -z "$line" ] && break
    case $line in Content-Length:*) length=${line#*: } ;; esac
  done
  [ -n "$length" ] && IFS= read -r -t 60 -N "$length" -u "${LSP[0]}" body
}

coproc LSP { "$check" --lsp 2> "$work/log"; }
pid=$LSP_PID
frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}' >&"${LSP[1]}"
next_message
[[ $body == *'"id":1'*'"positionEncoding":"utf-16"'* ]] || fail "initialize answered: $body"
frame '{"jsonrpc":"2.0","method":"initialized","params":{}}' >&"${LSP[1]}"
frame '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///s.lvl","languageId":"vornak","version":7,"text":"sleep 4\n"}}}' >&"${LSP[1]}"
next_message
[[ $body == *publishDiagnostics*'"code":"wait-slip"'*'"version":7'* ]] || fail "findings published: $body"
frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}' >&"${LSP[1]}"
next_message
[[ $body == *'"id":2'*'"result":null'* ]] || fail "shutdown answered: $body"
# exits_with_0 WHAT: exit, after the session's shutdown, ends the server with 0.
exits_with_0() {
  frame '{"jsonrpc":"2.0","method":"exit"}' >&"${LSP[1]}"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "$1, then exit after shutdown, gave $status: $(cat "$work/log")"
}
exits_with_0 "a session"

# brackets N: N of '[' then N of ']'.
brackets() { printf '%*s' "$1" '' | tr ' ' '['; printf '%*s' "$1" '' | tr ' ' ']'; }

coproc LSP { "$check" --lsp 2> "$work/log"; }
pid=$LSP_PID
frame '{"jsonrpc":"2.0","method":"vornak/x","params":'"$(brackets 131728)"'}' >&"${LSP[1]}"
frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}' >&"${LSP[1]}"
next_message
[[ $body == *'"code":-32600'*'nested deeper'* ]] || fail "params nested 131,728 deep answered: $body"
next_message
[[ $body == *'"id":1'*'"capabilities"'* ]] || fail "initialize after deep params answered: $body"
frame '{"jsonrpc":"2.0","id":'"$(brackets 66363)"',"method":"shutdown"}' >&"${LSP[1]}"
next_message
[[ $body == *'"code":-32600'*'"id":null'* ]] || fail "an id nested 66,363 deep answered: $body"
printf 'Content-Length: 999999999999999999\r\n\r\n' >&"${LSP[1]}"
frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}' >&"${LSP[1]}"
next_message
[[ $body == *'"code":-32600'*'past the bound'* ]] || fail "a length of 18 digits answered: $body"
next_message
[[ $body == *'"id":2'*'"result":null'* ]] || fail "shutdown after a length of 18 digits answered: $body"
exits_with_0 "hostile input"

frame '{"jsonrpc":"2.0","method":"exit"}' | "$check" --lsp > /dev/null 2>&1
status=$?
[ "$status" -eq 1 ] || fail "exit without shutdown gave $status, not 1"

"$check" --lsp stageData > /dev/null 2> "$work/err"
status=$?
[ "$status" -eq 2 ] || fail "--lsp with a PATH gave $status, not 2"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "--lsp with a PATH: not one line of error: $(cat "$work/err")"
"$check" --help | grep -q -- '--lsp' || fail "--help does not name --lsp"
checks_finish lsp_process
