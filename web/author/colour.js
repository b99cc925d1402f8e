// colour.js: each line coloured as the game reads it, from the checker's timeline:
// lines the game skips (comments, blank lines, what it cannot read), waits with
// their length, spawn lines by type (Bullet, Direct and Shotgunner set apart from the
// drifters) with each number field marked. The colours follow each check.
import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView, WidgetType } from '@codemirror/view';

export const checked = StateEffect.define();

const kinds = { wait: 'wait', Bullet: 'bullet', Direct: 'direct', Shotgunner: 'shotgunner', nothing: 'nothing' };
const lineMarks = {};
for (const name of ['skipped', 'wait', 'bullet', 'direct', 'shotgunner', 'drifter', 'nothing']) {
  lineMarks[name] = Decoration.line({ class: `cm-stage-${name}` });
}
const numberMark = Decoration.mark({ class: 'cm-stage-number' });

class LengthWidget extends WidgetType {
  constructor(text) {
    super();
    this.text = text;
  }
  eq(other) {
    return other.text === this.text;
  }
  toDOM() {
    const span = document.createElement('span');
    span.className = 'cm-stage-length';
    span.textContent = this.text;
    return span;
  }
}

function decorationsOf(doc, timeline) {
  const byLine = new Map(timeline.map((row) => [row[0], row]));
  const found = [];
  for (let number = 1; number <= doc.lines; number++) {
    const line = doc.line(number);
    const row = byLine.get(number);
    const kind = row ? (kinds[row[3]] ?? 'drifter') : 'skipped';
    found.push(lineMarks[kind].range(line.from));
    if (kind === 'wait') {
      const frames = row[2] > row[1] ? `, frames ${row[1]}–${row[2]}` : `, frame ${row[1]}`;
      found.push(Decoration.widget({ widget: new LengthWidget(`${row[4]} units${frames}`), side: 1 }).range(line.to));
    } else if (kind !== 'skipped' && kind !== 'nothing') {
      for (const field of line.text.matchAll(/(?<=\/)[^/]+/g)) {
        found.push(numberMark.range(line.from + field.index, line.from + field.index + field[0].length));
      }
    }
  }
  return Decoration.set(found, true);
}

export const stageColours = StateField.define({
  create: () => Decoration.none,
  update(decorations, transaction) {
    for (const effect of transaction.effects) {
      if (effect.is(checked)) return decorationsOf(transaction.state.doc, effect.value);
    }
    return decorations.map(transaction.changes);
  },
  provide: (field) => EditorView.decorations.from(field),
});
