#!/usr/bin/env bash
# Installs what the game needs to build, run and be tested, then prints the
# install prefix of raylib on its last line. Idempotent: a second run only checks.
#   setup.sh [windows] [web]
# With "windows" (for `make dist` and `make test`) it also installs the MinGW-w64
# cross compiler, wine and zip, builds raylib for Windows into the same cache, and
# prints its prefix first, on a line "windows=PREFIX". With "web" (for `make web`,
# `make dist` and `make test`) it installs emscripten, Chromium and node, builds
# raylib for the browser (WebGL 2) into the same cache, installs the npm packages of
# the page and of the VS Code extension from their lockfiles (web/package-lock.json,
# editors/vscode/package-lock.json), and prints a line "web=PREFIX". Without them, a
# Windows or browser raylib built before is still named on its line.
#
# Debian packages come from apt-get. raylib comes from the system when pkg-config
# finds version 5 or newer; otherwise it is built from Debian's own source package
# of the unstable suite, fetched under a private apt configuration (the system's
# sources and lists are never touched), patched (scripts/raylib-patches/), and
# installed into a cache prefix outside the clone so that later clones reuse it.
set -euo pipefail

log() { printf 'setup: %s\n' "$*" >&2; }
sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(g++ make cmake pkg-config libsdl2-dev libgl-dev dpkg-dev googletest
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang libclang-rt-14-dev
  patch time libx11-dev libcli11-dev xvfb xauth xdotool x11-utils openbox imagemagick pulseaudio pulseaudio-utils sox
  stress-ng nlohmann-json3-dev neovim emacs-nox elpa-eglot ccache)
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 zip unzip)
web_packages=(emscripten chromium zip)
for_windows=false for_web=false
for step in "$@"; do
  case $step in
    windows) for_windows=true ;;
    web) for_web=true ;;
    *) log "unknown step '$step' (windows, web)"; exit 2 ;;
  esac
done
$for_windows && packages+=("${windows_packages[@]}")
if $for_web; then
  packages+=("${web_packages[@]}")
  # Any node and npm will do (emscripten's own tools run on node too).
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
fi

install_packages() {
  command -v dpkg-query > /dev/null || { log "not a Debian system: install the tools by hand"; return 0; }
  # One question to dpkg for all of them: a package it has never heard of is missing too.
  local missing=() installed
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
    awk '$NF == "installed" && $(NF - 1) == "ok" { sub(/:.*/, "", $1); print $1 }' || true)
  for p in "${packages[@]}"; do
    grep -qxF "$p" <<< "$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  sudo_if_needed apt-get update -qq >&2
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "${missing[@]}" >&2
}

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/vornak"
patches_dir="$(cd "$(dirname "$0")" && pwd)/raylib-patches"
toolchain="$(cd "$(dirname "$0")/.." && pwd)/cmake/mingw-w64-x86_64.cmake"

# The patches applied to raylib's source, by content: a change to them means a new build.
patch_key() { cat "$patches_dir"/*.patch | sha256sum | cut -c 1-8; }

version_at_least_5() { [ "${1%%.*}" -ge 5 ] 2>/dev/null; }

# A prefix from an earlier build with the same patches: the newest with its stamp.
#   cached_prefix [SUFFIX]   (SUFFIX "-windows" for the Windows build)
cached_prefix() {
  local dir
  for dir in $(ls -d "$cache_root"/raylib-*-"$(patch_key)${1:-}" 2>/dev/null | sort -V -r); do
    [ -f "$dir/.complete" ] && { echo "$dir"; return 0; }
  done
  return 1
}

# The machine's own Debian entry, rewritten as a deb-src entry for unstable.
write_source_entry() {
  local out=$1 uris="" signed=""
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # First stanza whose suites are Debian's own (not -security, not third-party).
    read -r uris signed < <(awk '
      BEGIN { RS=""; FS="\n" }
      {
        u=""; s=""; k=""; su=""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^URIs:/) { u=$i; sub(/^URIs:[ \t]*/, "", u) }
          if ($i ~ /^Signed-By:/) { s=$i; sub(/^Signed-By:[ \t]*/, "", s) }
          if ($i ~ /^Suites:/) { su=$i }
          if ($i ~ /^Types:/) { k=$i }
        }
        if (k ~ /deb/ && su !~ /security/ && s ~ /debian-archive-keyring/) { print u, s; exit }
      }' "$file") || true
    [ -n "$uris" ] && break
  done
  if [ -z "$uris" ] && [ -f /etc/apt/sources.list ]; then
    uris=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' /etc/apt/sources.list)
    signed=/usr/share/keyrings/debian-archive-keyring.gpg
  fi
  [ -n "$uris" ] || { log "no Debian entry found in the apt configuration"; return 1; }
  printf 'Types: deb-src\nURIs: %s\nSuites: unstable\nComponents: main\nSigned-By: %s\n' \
    "$uris" "$signed" >"$out"
}

# Debian's raylib source, patched, into a new $work; sets srcdir and version. Each
# set-up has a folder of its own, so that two clones set up at once never meet.
fetch_raylib_source() {
  mkdir -p "$cache_root"
  work=$(mktemp -d "$cache_root/src-XXXXXX")
  mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial"
  write_source_entry "$work/parts/unstable-src.sources"
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/parts"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
  log "fetching Debian's raylib source package"
  apt-get "${apt_opts[@]}" update -qq >&2
  (cd "$work" && apt-get "${apt_opts[@]}" source -qq raylib >&2)
  srcdir=$(find "$work" -maxdepth 1 -type d -name 'raylib-*' | head -n 1)
  [ -n "$srcdir" ] || { log "apt-get source gave no raylib folder"; return 1; }
  version=$(sed -n 's/^#define RAYLIB_VERSION[ \t]*"\([^"]*\)".*/\1/p' "$srcdir/src/raylib.h")
  version_at_least_5 "$version" || { log "raylib $version is older than 5.0"; return 1; }
  local patch
  for patch in "$patches_dir"/*.patch; do
    log "applying $(basename "$patch")"
    patch -d "$srcdir" -p1 --forward --quiet < "$patch" >&2
  done
}

# install_raylib PREFIX CMAKE_ARGS...: builds the fetched source into PREFIX. The
# configure step runs under $configure_with when set (emcmake for the web). It is
# installed beside PREFIX and renamed into place whole (raylib's CMake package finds
# its files from where it lies); when another set-up got there first, that one stays.
install_raylib() {
  local prefix=$1 staged; shift
  log "building raylib $version into $prefix"
  staged=$(mktemp -d "$prefix.new-XXXXXX")
  ${configure_with:-} cmake -S "$srcdir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$staged" -DCMAKE_INSTALL_LIBDIR=lib "$@" >&2
  cmake --build "$work/build" -j "$(nproc)" >&2
  cmake --install "$work/build" >&2
  touch "$staged/.complete"
  # A prefix without its stamp is what an interrupted set-up left.
  [ -f "$prefix/.complete" ] || rm -rf "$prefix"
  mv -T "$staged" "$prefix" 2> /dev/null || rm -rf "$staged"
}

build_raylib() {
  fetch_raylib_source
  local prefix="$cache_root/raylib-$version-$(patch_key)"
  install_raylib "$prefix" -DPLATFORM=SDL -DCMAKE_POSITION_INDEPENDENT_CODE=ON
  rm -rf "$work"
  echo "$prefix"
}

# raylib for Windows: its RGFW platform, which needs neither GLFW nor SDL.
build_windows_raylib() {
  fetch_raylib_source
  local prefix="$cache_root/raylib-$version-$(patch_key)-windows"
  install_raylib "$prefix" -DPLATFORM=RGFW -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  rm -rf "$work"
  echo "$prefix"
}

# raylib for the browser: its web platform on emscripten's GLFW, drawing with WebGL 2
# (under WebGL 1 the framebuffer copy that shows the playfield does nothing).
build_web_raylib() {
  fetch_raylib_source
  local prefix="$cache_root/raylib-$version-$(patch_key)-web"
  configure_with=emcmake install_raylib "$prefix" -DPLATFORM=Web -DOPENGL_VERSION="ES 3.0"
  rm -rf "$work"
  echo "$prefix"
}

web_raylib_prefix() {
  cached_prefix -web || build_web_raylib
}

# A folder's npm packages exactly as its lockfile names them, from the registry
# that npm is configured with; again only when the lockfile is newer.
#   install_npm_packages FOLDER WHAT
install_npm_packages() {
  local dir lock
  dir="$(cd "$(dirname "$0")/.." && pwd)/$1"
  lock=$dir/node_modules/.package-lock.json
  if [ -f "$lock" ] && [ "$lock" -nt "$dir/package-lock.json" ]; then return 0; fi
  log "installing $2"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >&2)
}

raylib_prefix() {
  if pkg-config --exists 'raylib >= 5.0' 2>/dev/null; then
    pkg-config --variable=prefix raylib
  elif cached_prefix; then
    :
  elif ! command -v apt-get > /dev/null; then
    log "no raylib 5 or newer found: install it with the system's package manager"
    return 1
  else
    build_raylib
  fi
}

windows_raylib_prefix() {
  cached_prefix -windows || build_windows_raylib
}

install_packages
# emscripten's tools find Debian's node modules (acorn) there, whatever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if $for_web; then
  # The page's packages (its editor, esbuild and its tests' browser driver), and the
  # VS Code extension's (its language client, and the tools that test and pack it).
  install_npm_packages web "the page's npm packages"
  install_npm_packages editors/vscode "the VS Code extension's npm packages"
  echo "web=$(web_raylib_prefix)"
elif web_prefix=$(cached_prefix -web); then
  # Set up before and not asked for now: still named, so that a `make build` between
  # two `make test` leaves the browser's and Windows's builds their raylib.
  echo "web=$web_prefix"
fi
if $for_windows; then
  windows_prefix=$(windows_raylib_prefix)
  echo "windows=$windows_prefix"
elif windows_prefix=$(cached_prefix -windows); then
  echo "windows=$windows_prefix"
fi
raylib_prefix
