#!/usr/bin/env bash
# The release archives as players get them, from programs built in folders of the
# test's own (beside build/, so that ccache's earlier compilations serve them). Made
# twice, with the programs linked anew in between, they are the same bytes (the VS Code extension's package aside, checked
# for what it holds). Each unpacks to one folder holding the game,
# resources/, the shipped stages, the stage guide and the read-me, and its program
# needs nothing from the player's system beyond what the read-me says. The Linux game,
# unpacked into an empty folder and started there, opens its window and lists the
# shipped stages; started from another folder, it still finds them.
#   archive_test.sh SOURCE_DIR VERSION CLOSE_WINDOW
set -u
root=$1 version=$2 close_window=$3
. "$root/tests/e2e/lib.sh"
e2e_need zip unzip tar readelf objdump x86_64-w64-mingw32-objdump node
e2e_start "$root/resources"
folder=vornak-$version zip_name=vornak-$version-windows-x86_64.zip tar_name=vornak-$version-linux-x86_64.tar.gz

# Twice, the second time with the three programs linked again.
builds=$(mktemp -d "$root/build-archives-XXXXXX")
trap 'e2e_cleanup; rm -rf "$builds" "$builds-windows" "$builds-web"' EXIT
"$root/scripts/dist.sh" "$E2E_TMP/one" "$builds" > "$E2E_TMP/dist.log" 2>&1 ||
  { cat "$E2E_TMP/dist.log"; e2e_fail "dist.sh failed"; }
rm -f "$builds-windows/vornak.exe" "$builds/vornak" "$builds-web/vornak.js"
"$root/scripts/dist.sh" "$E2E_TMP/two" "$builds" >> "$E2E_TMP/dist.log" 2>&1 ||
  { cat "$E2E_TMP/dist.log"; e2e_fail "dist.sh failed again"; }
web_name=vornak-$version-web.zip
for name in "$zip_name" "$tar_name" "$web_name"; do
  echo "measure: $name is $(stat -c %s "$E2E_TMP/one/$name" 2> /dev/null) bytes"
  e2e_check "$name: the same bytes from the same tree" cmp -s "$E2E_TMP/one/$name" "$E2E_TMP/two/$name"
done

# The entries each archive must hold, sorted, for the game binary GAME.
expected_layout() {
  {
    printf '%s/\n' "$folder" "$folder/docs" "$folder/resources" "$folder/stageData"
    printf '%s\n' "$folder/README.txt" "$folder/docs/stages.md" "$folder/$1"
    (cd "$root" && printf "$folder/%s\n" resources/* stageData/*.lvl)
  } | LC_ALL=C sort
}
unzip -Z1 "$E2E_TMP/one/$zip_name" | LC_ALL=C sort > "$E2E_TMP/zip.list"
tar -tzf "$E2E_TMP/one/$tar_name" | LC_ALL=C sort > "$E2E_TMP/tar.list"
e2e_check "the zip's layout" cmp -s <(expected_layout vornak.exe) "$E2E_TMP/zip.list"
e2e_check "the tar's layout" cmp -s <(expected_layout vornak) "$E2E_TMP/tar.list"
# The page: its files at the top, for any static host.
expected_page() {
  (cd "$root/web" && ls *.html *.js *.css; printf '%s\n' vornak.js vornak.wasm vornak.data author.js checker.js checker.wasm \
    languageWorker.js playtester.js playtester.wasm playtestWorker.js gameWorker.js) | LC_ALL=C sort
}
e2e_check "the web zip's layout: index.html and the page's files at the top" \
  cmp -s <(expected_page) <(unzip -Z1 "$E2E_TMP/one/$web_name" | LC_ALL=C sort)
# The VS Code extension's package beside them (vsce stamps it with the time it packs).
e2e_check "the VS Code extension's package" env VORNAK_VSIX="$E2E_TMP/one/vornak-stage-$version.vsix" \
  VORNAK_VERSION="$version" node --test "$root/tests/dist/vsix_test.mjs"
e2e_check "the tar's entries: owner 0/0, one time" \
  [ "$(tar --numeric-owner --full-time -tvzf "$E2E_TMP/one/$tar_name" | awk '{ print $2, $4, $5 }' | sort -u | wc -l)" = 1 ]

mkdir -p "$E2E_TMP/windows" "$E2E_TMP/player"
unzip -q "$E2E_TMP/one/$zip_name" -d "$E2E_TMP/windows"
tar -xzf "$E2E_TMP/one/$tar_name" -C "$E2E_TMP/player"
exe=$E2E_TMP/windows/$folder/vornak.exe game=$E2E_TMP/player/$folder/vornak

# Windows: a GUI program that needs only DLLs every Windows has; a read-me in CRLF.
x86_64-w64-mingw32-objdump -p "$exe" > "$E2E_TMP/exe.txt"
e2e_check "vornak.exe is a GUI program" grep -q 'Subsystem.*Windows GUI' "$E2E_TMP/exe.txt"
others=$(sed -n 's/.*DLL Name: //p' "$E2E_TMP/exe.txt" | tr a-z A-Z |
  grep -vxE 'KERNEL32.DLL|USER32.DLL|GDI32.DLL|ADVAPI32.DLL|SHELL32.DLL|MSVCRT.DLL|WINMM.DLL|OPENGL32.DLL')
e2e_check "vornak.exe needs only Windows' own DLLs (others: ${others:-none})" [ -z "$others" ]
readme=$E2E_TMP/windows/$folder/README.txt
e2e_check "the Windows read-me has CRLF line ends" [ "$(grep -c $'\r$' "$readme")" = "$(wc -l < "$readme")" ]

# Linux: every library the game needs beyond the C library is named in its read-me,
# and the C library it needs is no newer than the one the read-me asks for.
readme=$E2E_TMP/player/$folder/README.txt
for lib in $(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  case "$lib" in
    libc.so.6 | libm.so.6 | ld-linux-x86-64.so.2) ;;
    *) e2e_check "the read-me names $lib" grep -qF "$lib" "$readme" ;;
  esac
done
# no_newer_than NEEDED PROMISED: whether a version needed is at most the one promised.
no_newer_than() { [ -n "$2" ] && [ "$(printf '%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$2" ]; }
needed=$(objdump -T "$game" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -V | tail -n 1)
promised=$(sed -n 's/.*GNU C library \([0-9.]*\) or newer.*/\1/p' "$readme")
e2e_check "the C library needed, $needed, is the read-me's $promised or older" no_newer_than "$needed" "$promised"
needed=$(objdump -T "$game" | grep -o 'GLIBCXX_[0-9.]*' | sed 's/GLIBCXX_//' | sort -V | tail -n 1)
promised=$(grep -o 'GLIBCXX_[0-9.]*[0-9]' "$readme" | sed 's/GLIBCXX_//')
e2e_check "the C++ runtime needed, $needed, is the read-me's $promised or older" no_newer_than "$needed" "$promised"

# started_lists_shipped_stages FOLDER: the unpacked game, started in FOLDER, shows
# the three shipped stages on its title and ends with status 0 on a close request.
white="245 245 245" red="230 41 55" yellow="253 249 0"
started_lists_shipped_stages() {
  E2E_RUN_DIR=$1 e2e_launch "$game" || return
  e2e_shot title
  e2e_check "$2: stage1 highlighted" [ "$(e2e_count title 10 130 90 16 $red 20%)" -ge 20 ]
  e2e_check "$2: stage2-graze below it" [ "$(e2e_count title 10 150 90 16 $white 10%)" -ge 20 ]
  e2e_check "$2: stage3-finale below that" [ "$(e2e_count title 10 170 90 16 $white 10%)" -ge 20 ]
  e2e_check "$2: nothing more" [ "$(e2e_bright title 10 190 300 200)" = 0 ]
  "$close_window" "$E2E_WINDOW"
  e2e_wait_exit
  e2e_check "$2: close request exits 0 (status $E2E_STATUS)" [ "$E2E_STATUS" = 0 ]
}
started_lists_shipped_stages "$E2E_TMP/player/$folder" "started in the unpacked folder"
mkdir -p "$E2E_TMP/elsewhere"
started_lists_shipped_stages "$E2E_TMP/elsewhere" "started from another folder"
e2e_finish
