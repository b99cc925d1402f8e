" syntax/vornak.vim: a stage's lines coloured as the game reads them. Each line is one
" kind, whole: a comment ('#' first), a wait (any line with 'Sleep/', or 'Sleep'
" alone), a spawn line of one of the game's kinds (the type up to the first '/', after
" one optional '&', matched exactly), or an enemy that only drifts (any other text).
" A '#' after a space or a byte-order mark makes no comment, as in the game. The
" kinds are held against the game's own list and its timeline by the editor tests.
if exists('b:current_syntax')
  finish
endif

" When several items start at the same column the one defined last wins: from the
" widest (any line drifts) to the narrowest (a comment).
syntax match vornakDrifter /^.\+$/ contains=vornakDrifterType,vornakField
syntax match vornakDrifterType /^[^/]*/ contained

" The game's kinds and the class that colours each, as vornak-check --facts lists them
" (the unit tests hold this table to it): a group for each kind's lines, and one for
" its type.
let s:kinds = {'Direct': 'fires', 'Shotgunner': 'fires', 'Bullet': 'bullet'}
for [s:name, s:class] in items(s:kinds)
  execute 'syntax match vornak' . s:name . ' /^&\=' . s:name . '\%(\/.*\)\=$/'
        \ . ' contains=vornakMark,vornak' . s:name . 'Type,vornakField'
  execute 'syntax match vornak' . s:name . 'Type /' . s:name . '/ contained'
  execute 'highlight default link vornak' . s:name . 'Type vornak_' . s:class
endfor
syntax match vornakMark /^&/ contained

" A field's number, as the C library starts to read one; the text after it is ignored.
syntax match vornakField /\/[^/]*/ contained contains=vornakNumber,vornakIgnored
syntax match vornakIgnored /[^/]\+/ contained
syntax match vornakNumber /\/\zs\s*[+-]\=\%(0[xX]\x\+\%(\.\x*\)\=\|\d\+\%(\.\d*\)\=\%([eE][+-]\=\d\+\)\=\|\.\d\+\%([eE][+-]\=\d\+\)\=\|\c\%(infinity\|inf\|nan\)\)/ contained

syntax match vornakWait /^Sleep$/ contains=vornakSleep
syntax match vornakWait /^.*Sleep\/.*$/ contains=vornakSleep,vornakLength
syntax match vornakSleep /Sleep\ze\%(\/\|$\)/ contained
" The length: after the line's first '/', white space and an optional '+'.
syntax match vornakLength /^[^/]*\/\zs\s*+\=\d\+/ contained

syntax match vornakComment /^#.*$/

highlight default link vornakComment Comment
highlight default link vornakSleep Keyword
highlight default link vornakLength Number
highlight default link vornakNumber Number
highlight default link vornakIgnored Comment
highlight default link vornakMark Operator
highlight default link vornak_bullet Exception
highlight default link vornak_fires Function
highlight default link vornak_drifts Type
highlight default link vornakDrifterType vornak_drifts

let b:current_syntax = 'vornak'
