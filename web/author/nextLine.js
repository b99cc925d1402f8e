// nextLine.js: while a stage plays, the line the game reads next (the one F1's status
// line names) is marked in the editor, as the game's worker last told it (gameLink.js),
// looked at each animation frame.
import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView } from '@codemirror/view';

const setNextLine = StateEffect.define();
const mark = Decoration.line({ class: 'cm-stage-next' });

export const nextLineMark = StateField.define({
  create: () => ({ line: 0, decorations: Decoration.none }),
  update(value, transaction) {
    for (const effect of transaction.effects) {
      if (!effect.is(setNextLine)) continue;
      const { doc } = transaction.state;
      const line = effect.value;
      return { line, decorations: line >= 1 && line <= doc.lines ? Decoration.set([mark.range(doc.line(line).from)]) : Decoration.none };
    }
    return { line: value.line, decorations: value.decorations.map(transaction.changes) };
  },
  provide: (field) => EditorView.decorations.from(field, (value) => value.decorations),
});

export function followTheGame(view, game) {
  const ask = () => {
    const line = game.nextLine;
    if (line !== view.state.field(nextLineMark).line) view.dispatch({ effects: setNextLine.of(line) });
    requestAnimationFrame(ask);
  };
  requestAnimationFrame(ask);
}

export const markedLine = (view) => view.state.field(nextLineMark).line;
