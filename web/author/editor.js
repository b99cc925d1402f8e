// editor.js: the CodeMirror editor of the author's page, set up for stage files: only
// a line feed ends a line, a carriage return, a byte-order mark, a tab and every other
// control byte is shown by a visible mark, the checker's diagnostics are underlined
// with a gutter marker by kind (Ctrl+Shift+M lists them), and lines are coloured as
// the game reads them.
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { forceLinting, lintGutter, lintKeymap, linter } from '@codemirror/lint';
import { searchKeymap } from '@codemirror/search';
import { Compartment, EditorState, Prec } from '@codemirror/state';
import {
  drawSelection, EditorView, highlightActiveLine, highlightActiveLineGutter, highlightSpecialChars, keymap,
  lineNumbers,
} from '@codemirror/view';
import { stageColours } from './colour.js';
import { nextLineMark } from './nextLine.js';

const readOnly = new Compartment();

function markOf(code) {
  const span = document.createElement('span');
  span.className = 'cm-stage-byte';
  const names = { 9: '→', 13: 'CR', 0xfeff: 'BOM' };
  span.textContent = names[code] ?? `\\x${code.toString(16).padStart(2, '0')}`;
  span.title = code === 9 ? 'a tab' : code === 0xfeff ? 'a byte-order mark' : `the byte 0x${code.toString(16)}`;
  return span;
}

// LINT(view) gives the diagnostics; KEYS are the page's own (play, play from here).
export function makeEditor(parent, lint, keys, onCursor) {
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
        keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap, ...lintKeymap]),
        linter(lint, { delay: 25 }),
        lintGutter(),
        stageColours,
        nextLineMark,
        readOnly.of(EditorState.readOnly.of(false)),
        EditorView.updateListener.of((update) => {
          if (update.selectionSet || update.docChanged) onCursor(update.view);
          // The check takes a few milliseconds even on a long stage: it runs straight after
          // the edit rather than on a timer, which the game's frames would hold back.
          if (update.docChanged) queueMicrotask(() => forceLinting(update.view));
        }),
      ],
    }),
  });
}

export function setText(view, text, locked) {
  view.dispatch({
    changes: { from: 0, to: view.state.doc.length, insert: text },
    selection: { anchor: 0 },
    effects: readOnly.reconfigure(EditorState.readOnly.of(locked)),
  });
}

export function cursorLine(view) {
  return view.state.doc.lineAt(view.state.selection.main.head).number;
}
