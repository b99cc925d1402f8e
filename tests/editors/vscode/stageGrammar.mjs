// stageGrammar.mjs: the extension's grammar as VS Code runs it (vscode-textmate on
// vscode-oniguruma, from editors/vscode/node_modules), and what vornak-check's
// timeline says of the same lines, each line reduced to what it is, so that a test
// can hold the two against each other.
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

export const extensionDir = fileURLToPath(new URL('../../../editors/vscode/', import.meta.url));
const require = createRequire(`${extensionDir}package.json`);

// Without the extension's packages (the set-up's web step installs them) the tests
// cannot run; CMake reads this line as a skip.
export const missingPackages = !existsSync(`${extensionDir}node_modules/vscode-textmate`)
  && 'editor tests skipped: editors/vscode/node_modules is missing (scripts/setup.sh web installs it)';

export const manifest = JSON.parse(readFileSync(`${extensionDir}package.json`, 'utf8'));

export async function loadStageGrammar() {
  const textmate = require('vscode-textmate');
  const oniguruma = require('vscode-oniguruma');
  const wasm = readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const [contributed] = manifest.contributes.grammars;
  const path = `${extensionDir}${contributed.path}`;
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scope) =>
      scope === contributed.scopeName ? textmate.parseRawGrammar(readFileSync(path, 'utf8'), path) : null,
  });
  const grammar = await registry.loadGrammar(contributed.scopeName);
  return { grammar, initial: textmate.INITIAL };
}

// The lines as the game reads them: a line feed ends a line, a carriage return just
// before it is not part of it, and nothing follows the last line feed.
export function stageLines(text) {
  const lines = text.split('\n').map((line) => line.replace(/\r$/, ''));
  if (lines.at(-1) === '') lines.pop();
  return lines;
}

const checkTool = process.env.VORNAK_CHECK ?? 'build/vornak-check';

// The game's kinds by type, each as the grammar's scopes name it ('direct' for
// Direct), from the checker's own list (vornak-check --facts).
function gameKinds() {
  const run = spawnSync(checkTool, ['--facts'], { encoding: 'utf8' });
  if (run.error) throw run.error;
  return Object.fromEntries(JSON.parse(run.stdout).spawnKinds.map(({ name }) => [name, name.toLowerCase()]));
}

const spawnKinds = gameKinds();
const spawnScope = /^meta\.spawn\.([^.]+)\.vornak-stage$/;

// What the grammar makes of one line: { kind, units?, unreadable?, tokens }, kind being
// 'comment', 'empty', 'wait' or a spawn kind.
function grammarView(line, tokens) {
  const scopes = new Set(tokens.flatMap((token) => token.scopes));
  const view = { kind: 'empty', tokens };
  if (scopes.has('comment.line.number-sign.vornak-stage')) view.kind = 'comment';
  else if (scopes.has('meta.wait.vornak-stage')) {
    view.kind = 'wait';
    const length = tokens.find((token) => token.scopes.includes('constant.numeric.integer.length.vornak-stage'));
    if (length) view.units = Number.parseInt(line.slice(length.startIndex, length.endIndex), 10);
    else if (scopes.has('keyword.control.wait.one-unit.vornak-stage')) view.units = 1;
  } else {
    const kinds = [...scopes].map((scope) => spawnScope.exec(scope)?.[1]).filter(Boolean);
    if (kinds.length > 0) view.kind = kinds.join('+');
  }
  view.unreadable = [...scopes].some((scope) => scope.startsWith('invalid.illegal.'));
  return view;
}

// Every line tokenized in turn, each from the state the one before left, as VS Code does.
export function tokenizeStage({ grammar, initial }, lines) {
  let state = initial;
  return lines.map((line) => {
    const result = grammar.tokenizeLine(line, state);
    state = result.ruleStack;
    return grammarView(line, result.tokens);
  });
}

const timelineRow = /^\s*(\d+)\s+\d+\s+\d+:\d+  (?:= )?(.*)$/;

// The checker's timeline of FILE, by line number (from 1): { kind, units? }, kind
// being 'wait', 'nothing' (a spawn line that spawns nothing) or a spawn kind.
export function timelineOf(file) {
  const run = spawnSync(checkTool, ['--color=never', '--timeline', file], { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.error) throw run.error;
  const rows = new Map();
  for (const text of run.stdout.split('\n')) {
    const row = timelineRow.exec(text);
    if (!row) continue;
    const what = row[2];
    const wait = /^wait (\d+) units?\b/.exec(what);
    const type = /^(.*) at \(/.exec(what)?.[1];
    if (wait) rows.set(Number(row[1]), { kind: 'wait', units: Number(wait[1]) });
    else if (what.startsWith('spawns nothing')) rows.set(Number(row[1]), { kind: 'nothing' });
    else if (type !== undefined) rows.set(Number(row[1]), { kind: spawnKinds[type] ?? 'drifter' });
    else throw new Error(`a timeline row of ${file} that does not read: ${text}`);
  }
  return rows;
}

// Why the grammar's view of a line disagrees with the checker's row for it, or null.
// A line the timeline leaves out takes no time: a comment, an empty line or a wait
// of nothing. A field the grammar marks unreadable is a line that spawns nothing.
export function disagreement(view, row) {
  const spawn = Object.values(spawnKinds).concat('drifter').includes(view.kind);
  if (!row) {
    if (view.kind === 'comment' || view.kind === 'empty') return null;
    if (view.kind === 'wait' && view.units === undefined) return null;
    return `the checker says it takes no time, the grammar says ${view.kind} ${view.units ?? ''}`;
  }
  if (row.kind === 'wait') {
    return view.kind === 'wait' && view.units === row.units ? null : `the checker says a wait of ${row.units}`;
  }
  if (!spawn) return `the checker says a spawn line (${row.kind}), the grammar says ${view.kind}`;
  if (row.kind === 'nothing') return null;
  if (view.unreadable) return `the grammar marks a field unreadable, the checker says it spawns a ${row.kind}`;
  return view.kind === row.kind ? null : `the checker says ${row.kind}, the grammar says ${view.kind}`;
}
