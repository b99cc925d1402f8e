// The extension's grammar, run as VS Code runs it, scopes each line as the game reads
// it: for every shipped stage and for a table of awkward lines, each line's kind (a
// comment, a wait and its length, a spawn line by type, a line that takes no time)
// agrees with vornak-check's timeline of the same file.
//   node --test grammar_test.mjs   (VORNAK_CHECK, VORNAK_SOURCE_DIR set)
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { disagreement, loadStageGrammar, missingPackages, stageLines, timelineOf, tokenizeStage } from './stageGrammar.mjs';

if (missingPackages) console.error(missingPackages);
const source = process.env.VORNAK_SOURCE_DIR ?? '.';
const grammar = missingPackages ? null : await loadStageGrammar();

// Each line of FILE against the checker's row for it.
function disagreementsIn(file) {
  const views = tokenizeStage(grammar, stageLines(readFileSync(file, 'utf8')));
  const rows = timelineOf(file);
  return views
    .map((view, index) => [index + 1, disagreement(view, rows.get(index + 1))])
    .filter(([, why]) => why !== null)
    .map(([line, why]) => `${file}:${line}: ${why}`);
}

const stages = readdirSync(join(source, 'stageData')).filter((name) => name.endsWith('.lvl'));

test('every shipped stage has lines to compare', { skip: missingPackages }, () => {
  assert.ok(stages.length >= 3, `stageData holds ${stages}`);
});

for (const name of stages) {
  test(`the grammar reads ${name} as the checker does`, { skip: missingPackages }, () => {
    assert.deepEqual(disagreementsIn(join(source, 'stageData', name)), []);
  });
}

// Awkward lines, each with what the grammar must make of it.
const cases = [
  ['# a comment', { kind: 'comment' }],
  ['', { kind: 'empty' }],
  [' # after a space: an enemy called " # 1"/2/3', { kind: 'drifter' }],
  ['#Sleep/60 in a comment', { kind: 'comment' }],
  ['Sleep/4', { kind: 'wait', units: 4 }],
  ['&Sleep/5', { kind: 'wait', units: 5 }],
  ['Sleep/ +007tail', { kind: 'wait', units: 7 }],
  ['Bullet/300/0/10/0/3 Sleep/2', { kind: 'wait', units: 300 }],
  ['Bullet/1/2/3/4/5/Sleep/8', { kind: 'wait', units: 1 }],
  ['Sleep', { kind: 'wait', units: 1 }],
  ['Sleep/2147483647', { kind: 'wait', units: 2147483647 }],
  ['Sleep/2147483648', { kind: 'wait', unreadable: true }],
  ['Sleep/3000000000', { kind: 'wait', unreadable: true }],
  ['Sleep/abc', { kind: 'wait', unreadable: true }],
  ['Sleep/0', { kind: 'wait', unreadable: true }],
  ['Sleep/-5', { kind: 'wait', unreadable: true }],
  ['note Sleep/', { kind: 'wait' }],
  ['9/Sleep/', { kind: 'wait', unreadable: true }],
  ['&Sleep', { kind: 'drifter' }],
  ['Sleep 60', { kind: 'drifter' }],
  ['sleep/60', { kind: 'drifter' }],
  ['Bullet/400/-20/10/0/3', { kind: 'bullet' }],
  ['Direct/400/-20/46/0/1', { kind: 'direct' }],
  ['&Direct/400/-20/46/0/1', { kind: 'direct' }],
  ['Shotgunner/1/2/3/4/5', { kind: 'shotgunner' }],
  ['Drifter/300/-20/32/0/2', { kind: 'drifter' }],
  ['Core/1/2/3/4/5/the leader', { kind: 'drifter' }],
  ['direct/1/2/3/4/5', { kind: 'drifter' }],
  ['Direct /1/2/3/4/5', { kind: 'drifter' }],
  ['Bullets/1/2/3/4/5', { kind: 'drifter' }],
  ['&&Direct/1/2/3/4/5', { kind: 'drifter' }],
  ['/1/2/3/4/5', { kind: 'drifter' }],
  ['Bullet/ 500 / 200 /10/0/2', { kind: 'bullet' }],
  ['Bullet/0x190/3e2/+10/-.5/inf', { kind: 'bullet' }],
  ['Bullet/12abc/0x/1e/NaN/-Infinity', { kind: 'bullet' }],
  ['Direct/x/1/1/1/1', { kind: 'direct', unreadable: true }],
  ['Direct/1/2/.e5/1/1', { kind: 'direct', unreadable: true }],
  ['Bullet/1/2/3/4/', { kind: 'bullet' }],
  ['Direct/400/300', { kind: 'direct' }],
  ['Direct', { kind: 'direct' }],
  ['   ', { kind: 'drifter' }],
  ['&', { kind: 'drifter' }],
  ['\u{feff}# after a byte-order mark', { kind: 'drifter' }],
  ['Bob\u{e9}/1/2/3/4/5', { kind: 'drifter' }],
];

// A file NAME in a new folder of the test's own, removed when the tests end.
function scratchFile(name) {
  const folder = mkdtempSync(join(tmpdir(), 'vornak-grammar-'));
  process.on('exit', () => rmSync(folder, { recursive: true, force: true }));
  return join(folder, name);
}

test('awkward lines: the grammar says what each is, and the checker agrees', { skip: missingPackages }, () => {
  const views = tokenizeStage(grammar, cases.map(([line]) => line));
  const file = scratchFile('awkward.lvl');
  writeFileSync(file, `${cases.map(([line]) => line).join('\n')}\n`);
  const rows = timelineOf(file);
  cases.forEach(([line, expected], index) => {
    const { kind, units, unreadable } = views[index];
    assert.deepEqual({ kind, units, unreadable }, { units: undefined, unreadable: false, ...expected }, line);
    assert.equal(disagreement(views[index], rows.get(index + 1)), null, `line ${index + 1}: ${line}`);
  });
});

test('a line ending in CR LF reads as the same line with LF', { skip: missingPackages }, () => {
  const crlf = stageLines('# note\r\nSleep/60\r\nBullet/1/2/3/4/5\r\n');
  assert.deepEqual(crlf, ['# note', 'Sleep/60', 'Bullet/1/2/3/4/5']);
  assert.deepEqual(tokenizeStage(grammar, crlf).map((view) => view.kind), ['comment', 'wait', 'bullet']);
});

// The parts of a spawn line each get their own scope: the mark, the type, every
// number, the text after a number and the note after the sixth field.
test('a spawn line is scoped field by field', { skip: missingPackages }, () => {
  const line = '&Direct/400/-20/46x/0/1/the leader';
  const [view] = tokenizeStage(grammar, [line]);
  const scoped = (scope) =>
    view.tokens.filter((token) => token.scopes.includes(scope)).map((token) => line.slice(token.startIndex, token.endIndex));
  assert.deepEqual(scoped('punctuation.definition.pair-mark.vornak-stage'), ['&']);
  assert.deepEqual(scoped('entity.name.function.fires.direct.vornak-stage'), ['Direct']);
  assert.deepEqual(scoped('constant.numeric.decimal.vornak-stage'), ['400', '-20', '0', '1']);
  assert.deepEqual(scoped('constant.numeric.integer.vornak-stage'), ['46']);
  assert.deepEqual(scoped('invalid.deprecated.ignored.vornak-stage'), ['x']);
  assert.deepEqual(scoped('comment.line.note.vornak-stage'), ['the leader']);
});

// Lines put together at random from the pieces that decide what a line is, with a
// fixed seed so that a failure comes back the same: the checker agrees on each.
test('random lines of stage pieces: the grammar and the checker agree on every one', { skip: missingPackages }, () => {
  const heads = ['', '&', '#', ' ', 'Bullet', 'Direct', 'Shotgunner', 'Core', 'Sleep', '&Direct', 'Sleep/'];
  const pieces = ['Sleep', 'Sleep/', '/', '/', '/', '#', ' ', '\t', '&', 'Bullet', 'Direct', '1', '0', '-', '+',
    '.', 'e', 'x', '0x1f', 'inf', 'nan', '2147483647', '2147483648', 'abc'];
  let seed = 20261217;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
  const pick = (list) => list[Math.floor(next() * list.length)];
  const lines = Array.from({ length: 3000 }, () =>
    pick(heads) + Array.from({ length: Math.floor(next() * 14) }, () => pick(pieces)).join(''));
  const file = scratchFile('random.lvl');
  writeFileSync(file, `${lines.join('\n')}\n`);
  const wrong = disagreementsIn(file);
  assert.deepEqual(wrong.slice(0, 10).map((why) => `${why}: ${JSON.stringify(lines[Number(why.split(':')[1]) - 1])}`), []);
});
