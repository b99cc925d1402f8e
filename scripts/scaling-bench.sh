#!/usr/bin/env bash
# Runs the window-scaling benchmark on a private Xvfb large enough for a window at
# twice the playfield's size, from the repository root (for resources/).
set -euo pipefail
cd "$(dirname "$0")/.."
Xvfb -displayfd 9 -screen 0 1700x2000x24 -nolisten tcp -noreset 9> build/.bench-display 2> /dev/null &
xvfb=$!
trap 'kill $xvfb 2> /dev/null' EXIT
for i in $(seq 50); do [ -s build/.bench-display ] && break; sleep 0.1; done
DISPLAY=":$(head -n 1 build/.bench-display)" build/vornak-scaling-bench "$@"
