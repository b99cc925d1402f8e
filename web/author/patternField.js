// patternField.js: the pattern field of the author's page. Enter on the words of a
// vornak-pattern command puts the pattern's lines in before the cursor's line and
// scrolls them into view; "--help" and "ring --help" answer as vornak-pattern's help
// does, in a box of a few lines that Close or Escape shuts; a wrong word is said, with
// the option it was a slip of. Each answer is said beside the field.
import { EditorSelection } from '@codemirror/state';
import { EditorView } from '@codemirror/view';
import { messageLine } from '../message.js';
import { pattern } from './patternLibrary.js';

// VIEW is the editor; ready resolves once the checker's module is loaded; refusal()
// gives why the text may not change now, or ''.
export function wirePatternField(field, said, { view, ready, refusal }) {
  const line = messageLine(said);
  const answer = (command) => {
    said.classList.remove('help');
    const made = pattern(command);
    if (made.help) return showHelp(said, made.help, () => field.focus());
    if (made.error) return line.complain(`pattern: ${made.error}`);
    const refused = refusal();
    if (refused) return line.complain(refused);
    insert(view, made.text);
    line.say(`inserted ${made.text.split('\n').length - 1} lines of "${command}"`);
    view.focus();
  };
  field.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && said.classList.contains('help')) closeHelp(said);
    if (event.key === 'Enter' && field.value.trim()) {
      event.preventDefault(); // the Enter is not to follow the focus into the editor
      ready.then(() => answer(field.value.trim()));
    }
  });
}

// The help in a box bounded to a few lines (author.css), with its Close; CLOSED is
// called once Close shut it.
function showHelp(said, help, closed) {
  const close = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Close',
    className: 'close', title: 'closes the help (Escape in the pattern field)' });
  close.addEventListener('click', () => {
    closeHelp(said);
    closed();
  });
  said.replaceChildren(close, help.trimEnd());
  said.classList.remove('problem');
  said.classList.add('help');
}

function closeHelp(said) {
  said.textContent = '';
  said.classList.remove('help');
}

// TEXT before the cursor's line, the cursor after it, all of it in view if it fits
// (its first line if not).
function insert(view, text) {
  const at = view.state.doc.lineAt(view.state.selection.main.head).from;
  const end = at + text.length;
  view.dispatch({
    changes: { from: at, insert: text },
    selection: { anchor: end },
    effects: EditorView.scrollIntoView(EditorSelection.range(end, at), { y: 'nearest' }),
  });
}
