// editor.js: the CodeMirror editor of the author's page, set up for stage files: only
// a line feed ends a line, a carriage return, a byte-order mark, a tab and every other
// control byte is shown by a visible mark, the language server's findings are
// underlined with a gutter marker by kind (Ctrl+Shift+M lists them, with their quick
// fixes), and lines are coloured as the game reads them. Enter starts a line with no
// leading space; a text of bytes takes no character beyond a byte.
import { defaultKeymap, history, historyKeymap, insertNewline } from '@codemirror/commands';
import { lintGutter, lintKeymap } from '@codemirror/lint';
import { searchKeymap } from '@codemirror/search';
import { Annotation, Compartment, EditorState, Facet, Prec } from '@codemirror/state';
import {
  drawSelection, EditorView, highlightActiveLine, highlightActiveLineGutter, highlightSpecialChars, keymap,
  lineNumbers,
} from '@codemirror/view';
import { stageColours } from './colour.js';
import { nextLineMark } from './nextLine.js';

const readOnly = new Compartment();
// Whether only characters of one byte may be typed: the text of a file that is not
// UTF-8 is its bytes, a byte to a character (bytes.js).
const oneByte = new Compartment();
const oneByteFacet = Facet.define({ combine: (values) => values.some((v) => v) });
// Marks the change that puts a stage's text in, which is no edit of the author's.
const opening = Annotation.define();

function markOf(code) {
  const span = document.createElement('span');
  span.className = 'cm-stage-byte';
  const names = { 9: '→', 13: 'CR', 0xfeff: 'BOM' };
  span.textContent = names[code] ?? `\\x${code.toString(16).padStart(2, '0')}`;
  span.title = code === 9 ? 'a tab' : code === 0xfeff ? 'a byte-order mark' : `the byte 0x${code.toString(16)}`;
  return span;
}

// Enter ends the line and nothing more: a leading space changes what a stage's line
// means (" Bullet" is no Bullet), so the next line never takes the last one's.
const plainEnter = [{ key: 'Enter', run: insertNewline, shift: insertNewline }];

// A change that would put in a character beyond one byte, in a text whose every
// character is a byte, is refused whole, and REFUSED(character) says so: written, it
// could only become another byte.
function byteFilter(refused) {
  return EditorState.transactionFilter.of((tr) => {
    if (!tr.docChanged || tr.annotation(opening) || !tr.startState.facet(oneByteFacet)) return tr;
    let wide = null;
    tr.changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
      wide ??= /[^\x00-\xff]/u.exec(inserted.toString())?.[0] ?? null;
    });
    if (wide === null) return tr;
    queueMicrotask(() => refused(wide));
    return [];
  });
}

// SERVER is { extension, changed(view) }: the language server's document, and what
// each change of the text is told to; KEYS are the page's own; ON_CURSOR follows the
// cursor and ON_EDIT every change but the text a stage opens with; ON_REFUSED a
// character refused in a text of bytes.
export function makeEditor(parent, server, keys, onCursor, onEdit, onRefused) {
  return new EditorView({
    parent,
    state: EditorState.create({
      doc: '',
      extensions: [
        EditorState.lineSeparator.of('\n'),
        EditorView.darkTheme.of(true), // the editor's own boxes (hover text, panels) light on dark
        lineNumbers(),
        highlightActiveLineGutter(),
        highlightSpecialChars({ addSpecialChars: /[\t\r\ufeff]/, render: markOf }),
        history(),
        drawSelection(),
        highlightActiveLine(),
        Prec.highest(keymap.of(keys)),
        keymap.of(plainEnter),
        keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap, ...lintKeymap]),
        server.extension,
        lintGutter(),
        stageColours,
        nextLineMark,
        readOnly.of(EditorState.readOnly.of(false)),
        oneByte.of(oneByteFacet.of(false)),
        byteFilter(onRefused),
        EditorView.updateListener.of((update) => {
          if (update.selectionSet || update.docChanged) onCursor(update.view);
          if (update.docChanged && !update.transactions.some((t) => t.annotation(opening))) onEdit(update.view);
          // The server takes a few milliseconds even on a long stage: the change goes to it
          // straight after the edit rather than on a timer, which the game's frames would
          // hold back.
          if (update.docChanged) queueMicrotask(() => server.changed(update.view));
        }),
      ],
    }),
  });
}

// The text of a stage opened; LOCKED, read only; BYTES, a text of bytes (not UTF-8).
export function setText(view, text, locked, bytes = false) {
  view.dispatch({
    changes: { from: 0, to: view.state.doc.length, insert: text },
    selection: { anchor: 0 },
    annotations: opening.of(true),
    effects: [readOnly.reconfigure(EditorState.readOnly.of(locked)), oneByte.reconfigure(oneByteFacet.of(bytes))],
  });
}

export function cursorLine(view) {
  return view.state.doc.lineAt(view.state.selection.main.head).number;
}

// The number of the first line in view.
export function topLine(view) {
  // Half a line down, so that the line put first by showAt is found again.
  const top = view.scrollDOM.getBoundingClientRect().top - view.documentTop + view.defaultLineHeight / 2;
  const block = view.lineBlockAtHeight(top);
  return view.state.doc.lineAt(block.from).number;
}

// The cursor at CURSOR (an offset, kept in the text) with line TOP first in view.
export function showAt(view, cursor, top) {
  const doc = view.state.doc;
  const line = doc.line(Math.min(Math.max(top, 1), doc.lines));
  view.dispatch({
    selection: { anchor: Math.min(Math.max(cursor, 0), doc.length) },
    effects: EditorView.scrollIntoView(line.from, { y: 'start', yMargin: 0 }),
  });
}
