// colour.js: each line coloured as the game reads it, from the language server's
// semantic tokens and inlay hints: lines the game skips (comments, blank lines),
// lines that it reads but that do nothing, waits with their length, spawn lines by
// type (each of the game's kinds, which the server lists with the class it is
// coloured by, set apart from the drifters) with each number the game reads marked
// and the text it ignores struck. The colours follow each answer of the server; only
// the lines in view are decorated, so that a long stage costs no more than a short one.
import { StateEffect, StateField } from '@codemirror/state';
import { Decoration, ViewPlugin, WidgetType } from '@codemirror/view';

// A line's colours: { kind, marks: [[from, to, class]] in characters of the line,
// length: the wait's words }, keyed by line number (from 1).
export const coloured = StateEffect.define();

// A line's mark by its kind: 'skipped', 'wait', 'drifter', 'nothing', or a kind of the
// game's as '<class> <kind>' ('fires direct'), each word a class of author.css.
const lineMarks = new Map();
function lineMark(kind) {
  if (!lineMarks.has(kind)) {
    const classes = kind.split(' ').map((word) => `cm-stage-${word}`).join(' ');
    lineMarks.set(kind, Decoration.line({ class: classes }));
  }
  return lineMarks.get(kind);
}
const fieldMarks = { number: Decoration.mark({ class: 'cm-stage-number' }),
  ignored: Decoration.mark({ class: 'cm-stage-ignored' }) };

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

// The line kind of a token of the legend's TYPE over TEXT, or null for a field's.
function kindOf(type, drifting, text, kinds) {
  if (type === 'type') return drifting ? 'drifter' : (kinds.get(text) ?? 'drifter');
  if (type === 'keyword') return 'wait';
  if (type === 'comment') return 'skipped';
  return null;
}

// The lines of DOC (the text the server answered on) from its semantic tokens, read
// by the server's LEGEND, and its inlay hints, as { line: { kind, marks, length } };
// SPAWNKINDS are the server's [{ name, class }].
export function linesOfAnswer(doc, { legend, spawnKinds }, tokens, hints) {
  const kinds = new Map(spawnKinds.map((kind) => [kind.name, `${kind.class} ${kind.name.toLowerCase()}`]));
  const drifting = 1 << legend.tokenModifiers.indexOf('drifting');
  const lines = new Map();
  let line = 0, start = 0;
  for (let i = 0; i + 4 < tokens.length; i += 5) {
    start = tokens[i] === 0 ? start + tokens[i + 1] : tokens[i + 1];
    line += tokens[i];
    const number = line + 1;
    if (number > doc.lines) break;
    const row = lines.get(number) ?? { kind: 'nothing', marks: [] };
    const type = legend.tokenTypes[tokens[i + 3]];
    const end = start + tokens[i + 2];
    const kind = kindOf(type, (tokens[i + 4] & drifting) !== 0, doc.line(number).text.slice(start, end), kinds);
    if (kind) row.kind = kind;
    else row.marks.push([start, end, type === 'number' ? 'number' : 'ignored']);
    lines.set(number, row);
  }
  for (const row of lines.values()) {
    // Numbers with no type before them are a drifter's with an empty name; a line
    // of ignored text alone does nothing, and its whole line is struck.
    if (row.kind === 'nothing' && row.marks.some(([, , mark]) => mark === 'number')) row.kind = 'drifter';
    else if (row.kind === 'nothing') row.marks = [];
  }
  for (const hint of hints) {
    const row = lines.get(hint.position.line + 1);
    if (row?.kind === 'wait') row.length = hint.label;
  }
  return lines;
}

const colouredLines = StateField.define({
  create: () => new Map(),
  update(lines, transaction) {
    for (const effect of transaction.effects) if (effect.is(coloured)) return effect.value;
    return lines;
  },
});

function decorationsOf(view) {
  const { doc } = view.state;
  const byLine = view.state.field(colouredLines);
  const found = [];
  for (const { from, to } of view.visibleRanges) {
    for (let number = doc.lineAt(from).number; number <= doc.lineAt(to).number; number++) {
      decorateLine(doc.line(number), byLine.get(number), found);
    }
  }
  return Decoration.set(found, true);
}

function decorateLine(line, row, found) {
  found.push(lineMark(row?.kind ?? 'skipped').range(line.from));
  if (!row) return;
  for (const [from, to, mark] of row.marks) {
    if (to <= line.length && from < to) found.push(fieldMarks[mark].range(line.from + from, line.from + to));
  }
  if (row.length) found.push(Decoration.widget({ widget: new LengthWidget(row.length), side: 1 }).range(line.to));
}

const painter = ViewPlugin.fromClass(class {
  constructor(view) {
    this.decorations = decorationsOf(view);
  }
  update(update) {
    const recoloured = update.transactions.some((t) => t.effects.some((e) => e.is(coloured)));
    if (recoloured || update.viewportChanged) this.decorations = decorationsOf(update.view);
    else if (update.docChanged) this.decorations = this.decorations.map(update.changes);
  }
}, { decorations: (plugin) => plugin.decorations });

export const stageColours = [colouredLines, painter];
