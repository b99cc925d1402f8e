#!/usr/bin/env bash
# The release archives for players, from the Linux build in build/ and the Windows
# build in build-windows/ (both brought up to date here; `make dist` sets them up):
#   vornak-VERSION-windows-x86_64.zip and vornak-VERSION-linux-x86_64.tar.gz
# Each unpacks to one folder vornak-VERSION/ with the game, resources/, stageData/,
# docs/stages.md and README.txt. And the page, from build-web/:
#   vornak-VERSION-web.zip, with index.html at its top, for any static host.
# And the VS Code extension for stage files, from build/ (packed by vsce, offline):
#   vornak-stage-VERSION.vsix, for `code --install-extension`.
# The same tree gives the same bytes: every entry (and
# the Windows program's own stamp) has the time of the last commit, or
# SOURCE_DATE_EPOCH when set; modes and owners are fixed and the entries sorted.
#   dist.sh [OUT_DIR [BUILD]]   (dist/ and build/ by default)
# With BUILD, the programs are built in folders of their own, BUILD, BUILD-windows and
# BUILD-web, named as the presets name theirs, from the resources/ that build/ made.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/dist}" && cd "${1:-$root/dist}" && pwd)
build=${2:-build}
cd "$root"
. scripts/cores.sh
# emscripten's tools find Debian's node modules (acorn) there, whatever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ "$build" = build ]; then
  scripts/configure.sh default
  cmake --build build --target vornak resources vscode-extension > /dev/null
else
  scripts/configure.sh default "$build" -DVORNAK_ASSETS=OFF
  cmake --build "$build" --target vornak vscode-extension > /dev/null
fi
scripts/configure.sh windows "$build-windows"
cmake --build "$build-windows" --target vornak > /dev/null
scripts/configure.sh web "$build-web"
cmake --build "$build-web" --target vornak web-page game-worker author-page vornak-checker > /dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "dist.sh: no version in $build/CMakeCache.txt: run make build" >&2; exit 1; }
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2> /dev/null || true)}
[ -n "$epoch" ] || { echo "dist.sh: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
# The zip's times are local times; strip stamps a Windows program with this epoch.
export TZ=UTC LC_ALL=C SOURCE_DATE_EPOCH=$epoch
folder=vornak-$version
stage=$(mktemp -d /tmp/vornak-dist-XXXXXX)
trap 'rm -rf "$stage"' EXIT

# lay_out SYSTEM GAME STRIP NAME: the folder for one system in $stage/SYSTEM.
lay_out() {
  local dir=$stage/$1/$folder
  mkdir -p "$dir/resources" "$dir/stageData" "$dir/docs"
  cp resources/* "$dir/resources/"
  cp stageData/*.lvl "$dir/stageData/"
  cp docs/stages.md "$dir/docs/"
  cat "docs/release/$1.txt" docs/release/playing.txt | sed "s/@VERSION@/$version/g" > "$dir/README.txt"
  # Notepad and other Windows editors expect CRLF line ends in a read-me.
  [ "$1" = windows ] && sed -i -e 's|docs/stages.md|docs\\stages.md|' -e 's/$/\r/' "$dir/README.txt"
  "$3" -o "$dir/$4" "$2"
  find "$stage/$1" -type d -exec chmod 755 {} +
  find "$stage/$1" -type f -exec chmod 644 {} +
  chmod 755 "$dir/$4"
  find "$stage/$1" -exec touch -h -d "@$epoch" {} +
}

lay_out windows "$build-windows/vornak.exe" x86_64-w64-mingw32-strip vornak.exe
lay_out linux "$build/vornak" strip vornak

# The page: its own files, the game's three and the worker the game runs in, nothing
# of the build's others.
web_dir=$stage/web
mkdir -p "$web_dir"
for file in web/*.html web/*.js web/*.css; do cp "$build-web/$(basename "$file")" "$web_dir/"; done
cp "$build-web/vornak.js" "$build-web/vornak.wasm" "$build-web/vornak.data" "$build-web/gameWorker.js" "$web_dir/"
# The author's page: its editor, bundled, the checker and its language worker, and the
# playtester and its worker.
cp "$build-web/author.js" "$build-web/checker.js" "$build-web/checker.wasm" "$build-web/languageWorker.js" \
  "$build-web/playtester.js" "$build-web/playtester.wasm" "$build-web/playtestWorker.js" "$web_dir/"
chmod 644 "$web_dir"/*
touch -d "@$epoch" "$web_dir"/*

zip_name=$folder-windows-x86_64.zip
tar_name=$folder-linux-x86_64.tar.gz
rm -f "$out/$zip_name" "$out/$tar_name"
(cd "$stage/windows" && find "$folder" | sort | zip -X -q -9 -@ "$stage/$zip_name")
tar -C "$stage/linux" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --format=gnu -cf - "$folder" | gzip -9 -n > "$stage/$tar_name"
web_name=$folder-web.zip
rm -f "$out/$web_name"
(cd "$web_dir" && ls | sort | zip -X -q -9 -@ "$stage/$web_name")
vsix_name=vornak-stage-$version.vsix
cp "$build/$vsix_name" "$out/"
mv "$stage/$zip_name" "$stage/$tar_name" "$stage/$web_name" "$out/"
for name in "$zip_name" "$tar_name" "$web_name" "$vsix_name"; do
  echo "dist: $out/$name ($(stat -c %s "$out/$name") bytes)"
done
