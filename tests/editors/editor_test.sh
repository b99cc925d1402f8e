#!/usr/bin/env bash
# editor_test.sh: the Neovim and Emacs clients of the checker's language server
# (editors/neovim/, editors/emacs/), each in the real editor, headless, over the
# planted stage: the findings it shows are the checker's own, at the same columns
# past an accented letter and an emoji; a wait's hover gives the frames the timeline
# gives; a quick fix puts the meant text in and leaves the checker's findings of the
# new text; and every play command starts the game with --stage-file FILE
# --from-line N as separate arguments, for a file whose name has a space and a ';' too.
# In Neovim each play ends the game before it, and the game's note on standard error
# is said.
# In Neovim, a save gives the playtester's verdict as the lens on the first line, and
# the lens plays its route: --replay ROUTE --stage-file FILE, the route the server's own
# scratch file, gone when the editor is.
#   editor_test.sh neovim|emacs VORNAK_CHECK REPOSITORY
set -u
editor=$1 check=$(realpath "$2") repo=$(realpath "$3")
. "$(dirname "$0")/../support/checks.sh"

skip() {
  echo "editor tests skipped: $*"
  exit 0
}
case $editor in
  neovim) command -v nvim > /dev/null || skip "no nvim" ;;
  emacs)
    command -v emacs > /dev/null || skip "no emacs"
    emacs --batch --eval "(progn (package-initialize) (require 'eglot))" > /dev/null 2>&1 || skip "no eglot in emacs"
    ;;
  *) echo "editor_test.sh: no editor '$editor' (neovim, emacs)" >&2; exit 2 ;;
esac

# The planted stage, a copy in the same folder, and one in a folder of its own under
# a name that a shell would split.
mkdir -p "$work/stages" "$work/odd; place" "$work/plays" "$work/out"
stage=$work/stages/planted.lvl neighbour=$work/stages/neighbour.lvl odd="$work/odd; place/boss fight; take 2.lvl"
for file in "$stage" "$neighbour" "$odd"; do cp "$repo/tests/fixtures/editor/planted.lvl" "$file"; done
playtested=$work/stages/gap.lvl
cp "$repo/tests/fixtures/playtest/gap.lvl" "$playtested"
checker_findings "$check" "$stage" > "$work/findings"
grep -qx "8:22: error: .* \[spawn-unreadable\]" "$work/findings" ||
  fail "the fixture no longer plants a fault past the emoji: $(cat "$work/findings")"

# A stand-in for the game: its arguments, one a line, into a new file of plays/ named
# by its process, renamed into place so that the editor's side reads it whole; a note
# on standard error, as the game gives one; and, with VORNAK_GAME_STAYS, it stays open
# as the game does, until it is ended or half a minute has gone.
cat > "$work/game" << EOF
#!/bin/sh
printf '%s\n' "\$@" > "$work/plays/.\$\$" && mv "$work/plays/.\$\$" "$work/plays/\$\$"
echo "the stand-in's note: \$*" >&2
[ -n "\${VORNAK_GAME_STAYS:-}" ] && exec sleep infinity
exit 0
EOF
chmod +x "$work/game"

export VORNAK_CHECK=$check VORNAK_GAME=$work/game VORNAK_PLAYS=$work/plays VORNAK_OUT=$work/out
export VORNAK_SHIPPED=$repo/stageData VORNAK_STAGE=$stage VORNAK_NEIGHBOUR=$neighbour VORNAK_ODD_STAGE=$odd VORNAK_PLAYTEST_STAGE=$playtested
started=$(date +%s)
# The driver waits for each thing it checks; the timeout only ends an editor that hangs.
case $editor in
  neovim)
    ( cd "$work" && VORNAK_GAME_STAYS=1 VORNAK_CLIENT=$repo/editors/neovim timeout 120 nvim --headless --clean \
      -c "luafile $repo/tests/editors/neovim/driver.lua" < /dev/null > "$work/editor.log" 2>&1 ) ;;
  emacs)
    ( cd "$work" && VORNAK_CLIENT=$repo/editors/emacs timeout 120 emacs --batch \
      -l "$repo/tests/editors/emacs/driver.el" < /dev/null > "$work/editor.log" 2>&1 ) ;;
esac
status=$?
echo "$editor ran for $(($(date +%s) - started)) s"
[ "$status" -eq 0 ] || fail "$editor exited $status: $(tail -n 30 "$work/editor.log")"
[ -s "$work/out/failures" ] && fail "in $editor: $(cat "$work/out/failures")"

# same WHAT EXPECTED GOT: the two files agree, or the difference is shown.
same() {
  diff -u "$2" "$3" > "$work/diff" 2>&1 || { fail "$1"; cat "$work/diff"; }
}
sorted() { [ -f "$1" ] && sort -t: -k1,1n -k2,2n "$1"; }
same "the findings in $editor are not the checker's" "$work/findings" <(sorted "$work/out/findings")

# The wait of line 10 hovered: the frames in which the timeline has it read.
timeline=$("$check" --timeline "$stage" | awk '$1 == 10')
first=$(awk '{ print $2 }' <<< "$timeline") last=$(sed -nE 's/.*to frame ([0-9]+).*/\1/p' <<< "$timeline")
grep -qF "Read in frames $first–$last " "$work/out/hover" 2> /dev/null ||
  fail "the hover of line 10 (timeline: $timeline): $(cat "$work/out/hover" 2> /dev/null)"
grep -qF "240 units" "$work/out/hover" 2> /dev/null || fail "the hover does not give the wait's units"

# The quick fix of line 2: its text the meant one, the rest as it was, and the
# findings those of the checker on the new text.
[ "$(sed -n 2p "$work/out/fixed.lvl" 2> /dev/null)" = "Direct/400/-20/46/0/2" ] ||
  fail "line 2 after the quick fix: $(sed -n 2p "$work/out/fixed.lvl" 2> /dev/null)"
same "the quick fix changed more than line 2" <(sed 2d "$stage") <(sed 2d "$work/out/fixed.lvl" 2> /dev/null)
same "the findings after the quick fix are not the checker's" <(checker_findings "$check" "$work/out/fixed.lvl") \
  <(sorted "$work/out/fixed.findings")
same "the findings of the oddly named file are not the checker's" <(checker_findings "$check" "$odd") \
  <(sorted "$work/out/odd.findings")

# Each play: which way it was asked for, then the game's arguments, a tab between
# them. Eglot 1.9 shows no lenses: in Emacs the play of a passage is its action.
plays() { printf '%s\t--stage-file\t%s\t--from-line\t%s\n' "$@"; }
case $editor in
  neovim) plays lens "$stage" 8 action "$stage" 9 command "$stage" 5 "odd lens" "$odd" 2 "odd command" "$odd" 4 ;;
  emacs) plays action "$stage" 9 command "$stage" 5 "odd action" "$odd" 2 "odd command" "$odd" 4 ;;
esac > "$work/plays.expected"
same "the games started" "$work/plays.expected" "$work/out/plays"

if [ "$editor" = neovim ]; then
  verdict="cleared by a player who reacts in 10 frames: watch the route"
  [ "$(cat "$work/out/verdict" 2> /dev/null)" = "$verdict" ] ||
    fail "the lens on line 1 after :w: $(cat "$work/out/verdict" 2> /dev/null)"
  watch=()
  [ -f "$work/out/watch" ] && mapfile -t watch < "$work/out/watch"
  route=${watch[1]:-}
  [ "${#watch[@]}" -eq 4 ] && [ "${watch[0]}" = --replay ] && [ "${watch[2]}" = --stage-file ] &&
    [ "${watch[3]}" = "$playtested" ] && [[ $route == */vornak-route-*.keys ]] ||
    fail "the route's lens started the game with: ${watch[*]:-nothing}"
  [ -n "$route" ] && [ -e "$route" ] && fail "the route $route outlived the editor"
fi

checks_finish "editor.$editor"
