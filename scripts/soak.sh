#!/usr/bin/env bash
# The long run: one hour of game time (216,000 frames) headless, twice side by side
# on two cores, on a dense stage of its own with a key script that fires, moves
# and restarts after each death. Both runs must finish with the same trace; it
# reports their peak memory and the most hostile bullets and enemies alive in one
# frame.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/side-by-side.sh"
frames=${SOAK_FRAMES:-216000}
work=$(mktemp -d /tmp/vornak-soak-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/stageData"
ln -s "$root/resources" "$work/resources"

# Ten-second waves, repeated to fill the hour: aimed bursts and fans from above,
# drifters crossing, and falling walls of bullets.
awk -v waves=$((frames / 600 + 1)) 'BEGIN {
  for (w = 0; w < waves; w++) {
    x = 100 + (w * 137) % 600
    printf "Direct/%d/-20/40/0/1\n&Shotgunner/%d/-20/30/0/1.5\n", x, 800 - x
    printf "Direct/%d/-20/40/0.5/1.5\n&Shotgunner/%d/-20/30/-0.5/1\nSleep/120\n", 800 - x, x
    printf "Drifter/-20/%d/30/3/0\n&Drifter/820/%d/30/-3/0\nSleep/121\n", 200 + w % 300, 260 + w % 300
    for (b = 0; b < 40; b++) printf "Bullet/%d/-40/10/%d/%d\n", 10 + 20 * b, (b % 3) - 1, 2 + b % 5
    printf "Sleep/959\n"
  }
}' > "$work/stageData/soak.lvl"

# Fire and weave; every 300 frames Z is pressed anew twice, so that a death is
# followed at once by a restart and the stage is chosen again on the title.
awk -v frames="$frames" 'BEGIN {
  for (f = 0; f < frames; f += 300) {
    printf "%d Z\n%d-%d Z\n", f + 2, f + 5, f + 299
  }
  for (f = 0; f < frames; f += 600) {
    printf "%d-%d LEFT\n%d-%d RIGHT\n", f + 50, f + 130, f + 300, f + 380
    printf "%d-%d LEFT_SHIFT UP\n%d-%d DOWN\n", f + 200, f + 230, f + 450, f + 480
  }
}' > "$work/soak.keys"

# The trace is counted on its way to sha256sum; nothing of it is kept on disk.
run() {
  (cd "$work" && /usr/bin/time -f '%M' -o "$work/rss$1" \
    "$root/build/vornak-headless" --frames "$frames" --keys soak.keys --trace -) |
    awk -v counts="$work/counts$1" '{ print }
         /^frame / { if (b > mb) mb = b; if (e > me) me = e; b = 0; e = 0 }
         /enemyShot.png/ { b++ } /enemyIdle.png/ { e++ } /dead.wav/ { d++ }
         END { printf "%d %d %d\n", mb, me, d > counts }' |
    sha256sum | cut -d ' ' -f 1 > "$work/hash$1"
}

start=$SECONDS
side_by_side run 1 -- run 2
read -r bullets enemies deaths < "$work/counts1"
echo "soak: $frames frames twice in $((SECONDS - start)) s"
echo "soak: peak memory $(cat "$work/rss1") KiB and $(cat "$work/rss2") KiB"
echo "soak: at most $bullets hostile bullets and $enemies enemies alive in one frame; $deaths deaths"
if [ "$(cat "$work/hash1")" != "$(cat "$work/hash2")" ]; then
  echo "soak: FAIL: the two runs gave different traces"
  exit 1
fi
echo "soak: both traces identical ($(cat "$work/hash1"))"
