#!/usr/bin/env bash
# Serves a folder (build-web/ by default) as static files on 127.0.0.1, as any static
# host would, for trying the page.
#   serve-web.sh [FOLDER] [PORT]
set -euo pipefail
folder=${1:-build-web} port=${2:-8000}
[ -f "$folder/index.html" ] || { echo "serve-web.sh: no page in $folder (make web builds it)" >&2; exit 1; }
exec node "$(dirname "$0")/../tests/web/serve.mjs" "$folder" "$port"
