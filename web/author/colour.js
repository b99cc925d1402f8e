// colour.js: each line coloured as the game reads it, from the checker's timeline:
// lines the game skips (comments, blank lines, what it cannot read), waits with
// their length, spawn lines by type (Bullet, Direct and Shotgunner set apart from the
// drifters) with each number field marked. The colours follow each check; only the
// lines in view are decorated, so that a long stage costs no more than a short one.
import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, ViewPlugin, WidgetType } from '@codemirror/view';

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

// The checker's last timeline, by line.
const timedLines = StateField.define({
  create: () => new Map(),
  update(lines, transaction) {
    for (const effect of transaction.effects) {
      if (effect.is(checked)) return new Map(effect.value.map((row) => [row[0], row]));
    }
    return lines;
  },
});

function decorationsOf(view) {
  const { doc } = view.state;
  const byLine = view.state.field(timedLines);
  const found = [];
  for (const { from, to } of view.visibleRanges) {
    for (let number = doc.lineAt(from).number; number <= doc.lineAt(to).number; number++) {
      decorateLine(doc.line(number), byLine.get(number), found);
    }
  }
  return Decoration.set(found, true);
}

const unitsText = (units) => `${units} ${Number(units) === 1 ? 'unit' : 'units'}`;

function decorateLine(line, row, found) {
  const kind = row ? (kinds[row[3]] ?? 'drifter') : 'skipped';
  found.push(lineMarks[kind].range(line.from));
  if (kind === 'wait') {
    const frames = row[2] > row[1] ? `, frames ${row[1]}–${row[2]}` : `, frame ${row[1]}`;
    found.push(Decoration.widget({ widget: new LengthWidget(`${unitsText(row[4])}${frames}`), side: 1 }).range(line.to));
  } else if (kind !== 'skipped' && kind !== 'nothing') {
    for (const field of line.text.matchAll(/(?<=\/)[^/]+/g)) {
      found.push(numberMark.range(line.from + field.index, line.from + field.index + field[0].length));
    }
  }
}

const painter = ViewPlugin.fromClass(class {
  constructor(view) {
    this.decorations = decorationsOf(view);
  }
  update(update) {
    const recheck = update.transactions.some((t) => t.effects.some((e) => e.is(checked)));
    if (recheck || update.viewportChanged) this.decorations = decorationsOf(update.view);
    else if (update.docChanged) this.decorations = this.decorations.map(update.changes);
  }
}, { decorations: (plugin) => plugin.decorations });

export const stageColours = [timedLines, painter];
