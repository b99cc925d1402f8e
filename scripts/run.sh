#!/usr/bin/env bash
# Opens the game with the repository root as its working directory, where it finds
# stageData/ and resources/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "vornak: no display to open a window on (DISPLAY is not set)" >&2
  exit 1
fi
exec build/vornak
