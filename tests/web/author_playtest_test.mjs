// The author's page's Playtest in Debian's Chromium, headless: on the editor's text it
// gives what vornak-playtest --json --jobs 1 gives on the same file (the report whole
// and the route's replay, so that the browser's build plays the search as the
// desktop's does), shows the verdict and a strip of the seconds, and then the route
// plays in the page's game to the end it was found to have, in the same frame and
// with the same sounds as the headless runner plays it; Stop ends a play and the
// button plays again; a text that cannot be played says why in the verdict's place.
//   node --test author_playtest_test.mjs   (VORNAK_WEB_BUILD, VORNAK_HEADLESS,
//   VORNAK_PLAYTEST, VORNAK_SOURCE_DIR set)
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { authorReady, headless, openAuthor, run, scratch, test } from './pageLib.mjs';

const source = process.env.VORNAK_SOURCE_DIR ?? '.';
const playtestTool = process.env.VORNAK_PLAYTEST ?? join(dirname(headless ?? 'build/vornak-headless'), 'vornak-playtest');
const wait = { timeout: 600000, polling: 50 };

const fixture = (name) => readFileSync(join(source, 'tests/fixtures/playtest', name));

// vornak-playtest on BYTES as the file NAME, given by its name in its own folder as the
// page's playtester has it: its JSON report, its replay's text and the seconds it took.
function native(name, bytes) {
  const dir = scratch();
  writeFileSync(join(dir, name), bytes);
  const replay = `${name.replace(/\.lvl$/, '')}-playtest.keys`;
  const started = process.hrtime.bigint();
  const out = run(playtestTool, [name, '--json', '--jobs', '1', '--replay', replay], { cwd: dir });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  assert.ok(out.status === 0 || out.status === 1, out.stderr);
  return { report: JSON.parse(out.stdout), replay: readFileSync(join(dir, replay), 'utf8'), seconds };
}

// The frame log's sounds and screens of the route, run by the headless runner on the
// stage: "FRAME sound NAME" and "FRAME screen NAME" at each change, up to frame LAST.
function runnerEvents(name, bytes, replay, last) {
  const dir = scratch();
  run('mkdir', ['-p', join(dir, 'stageData')]);
  writeFileSync(join(dir, 'stageData', name), bytes);
  writeFileSync(join(dir, 'route.keys'), replay);
  run('ln', ['-s', join(source, 'resources'), join(dir, 'resources')]);
  const out = run(headless, ['--stage', name.replace(/\.lvl$/, ''), '--keys', 'route.keys', '--frames', String(last + 1),
    '--frame-log', 'frames.log'], { cwd: dir });
  assert.equal(out.status, 0, out.stderr);
  return events(readFileSync(join(dir, 'frames.log'), 'utf8'), last);
}

function events(log, last) {
  const found = [];
  let screen = '';
  for (const line of log.split('\n')) {
    const sound = /^(\d+) PlaySound (\S+)/.exec(line);
    const shown = /^(\d+) shown (\S+)/.exec(line);
    const frame = Number((sound ?? shown)?.[1]);
    if (!(frame <= last)) continue;
    if (sound) found.push(`${frame} sound ${sound[2]}`);
    if (shown && shown[2] !== screen) found.push(`${frame} screen ${(screen = shown[2])}`);
  }
  return found;
}

// Opens BYTES in the editor as NAME.
async function openBytes(game, name, bytes) {
  await game.page.evaluate(([n, b]) => window.vornakAuthor.open(n, b), [name, Array.from(bytes)]);
}

const cursorLine = (game) => game.page.evaluate(() => {
  const { state } = window.vornakAuthor.view;
  return state.doc.lineAt(state.selection.main.head).number;
});

const ended = (game) => game.page.evaluate(() => window.vornakAuthor.playtest.ended);

// Presses Playtest and waits for the play's verdict: { verdict, problem, cells, bar }.
async function playtestOnce(game) {
  const before = await ended(game);
  await game.page.click('#playtest');
  await game.page.waitForFunction((n) => window.vornakAuthor.playtest.ended > n, before, wait);
  return shownVerdict(game);
}

function shownVerdict(game) {
  return game.page.evaluate(() => ({
    verdict: document.getElementById('playtest-verdict').textContent,
    problem: document.getElementById('playtest-verdict').classList.contains('problem'),
    cells: [...document.querySelectorAll('#playtest-strip:not([hidden]) .playtest-second')].map((c) =>
      ({ difficulty: Number(c.dataset.difficulty), mark: c.textContent })),
    hit: [...document.querySelectorAll('#playtest-hit button')].map((b) => Number(b.textContent)),
    bar: !document.getElementById('playtest-bar').hidden,
    button: document.getElementById('playtest').textContent,
  }));
}

// The two small stages: one a player of the default skill clears, one that hits
// every route, each with the screen its route ends on in the game.
const stages = [
  { name: 'gap.lvl', verdict: /^gap\.lvl: cleared by a player who reacts in 10 frames and looks 30 ahead in /,
    end: 'title' },
  { name: 'wall.lvl', verdict: /^wall\.lvl: not cleared by a player who reacts in 10 frames and looks 30 ahead: every route is hit at 0:01\.81$/,
    end: 'death' },
];

for (const stage of stages) {
  test(`Playtest on ${stage.name}: vornak-playtest's report and route, its verdict and strip, and the route played in the game`, async () => {
    const bytes = fixture(stage.name);
    const tool = native(stage.name, bytes);
    const game = await openAuthor();
    try {
      await openBytes(game, stage.name, bytes);
      await game.page.click('#playtest');
      // The page starts again on the route once the play has ended.
      await game.page.waitForURL(new RegExp(`replay=${stage.name.replace(/\.lvl$/, '')}-playtest\\.keys`), wait);
      await authorReady(game.page);
      const result = await game.page.evaluate(() => window.vornakAuthor.playtest.last);
      assert.deepEqual(result.report, tool.report, 'the report is the native one');
      assert.equal(result.replay, tool.replay, 'the route is the native one');
      const shown = await shownVerdict(game);
      assert.match(shown.verdict, stage.verdict);
      assert.equal(shown.verdict, result.verdict);
      assert.equal(shown.problem, false);
      assert.deepEqual(shown.hit, tool.report.hit?.lines ?? [], 'the lines that hit the last routes');
      assert.deepEqual(shown.cells.map((c) => c.difficulty), tool.report.seconds, 'a cell a second');
      assert.deepEqual(shown.cells.filter((c) => c.mark).map((c) => c.mark), tool.report.hardest.map((_, i) => `${i + 1}`));
      assert.equal(await game.page.evaluate(() => window.vornakAuthor.view.state.doc.toString()), bytes.toString());

      // The route, in the game: to its end in the frame the play found, as the runner plays it.
      const last = tool.report.frames;
      const endFrame = await game.until(`the ${stage.end} screen after the route`, (lines) =>
        lines.find((l) => l.screen === stage.end)?.frame);
      assert.equal(endFrame, last, `the route ends in frame ${last}`);
      const page = events(await game.log(), last - 1);
      assert.deepEqual(page, runnerEvents(stage.name, bytes, tool.replay, last - 1));
      assert.ok(page.some((e) => / screen stage$/.test(e)), 'the stage is played');

      // The hardest second's cell puts the cursor at the line whose bullets hit the most
      // in it; a line that hit the last routes, at that line.
      await game.page.click('#playtest-strip .playtest-second.hardest >> text="1"');
      assert.equal(await cursorLine(game), tool.report.hardest[0].lines[0]);
      if (tool.report.hit) {
        await game.page.click('#playtest-hit button >> nth=1');
        assert.equal(await cursorLine(game), tool.report.hit.lines[1]);
      }
      assert.deepEqual(game.problems, []);
    } finally {
      await game.close();
    }
  });
}

test('Stop ends a play where it is, with no route played, and Playtest plays again', async () => {
  const game = await openAuthor();
  try {
    await openBytes(game, 'long.lvl', readFileSync(join(source, 'stageData/stage1.lvl')));
    await game.page.click('#playtest');
    await game.page.waitForFunction(() => document.getElementById('playtest-progress').value >= 120, null, wait);
    assert.match(await game.page.textContent('#playtest-reached'), /^\d+:\d\d of \d+:\d\d, \d+ routes? alive$/);
    await game.page.click('#playtest');
    await game.page.waitForFunction(() => window.vornakAuthor.playtest.ended === 1, null, wait);
    const stopped = await shownVerdict(game);
    assert.match(stopped.verdict, /^long\.lvl: stopped at \d+:\d\d\.\d\d, before the end: score \d+, \d+ grazes, \d+ kills so far$/);
    assert.equal(stopped.bar, false, 'the bar is gone');
    assert.equal(stopped.button, 'Playtest');
    assert.ok(stopped.cells.length >= 2, 'the seconds played so far');
    assert.doesNotMatch(game.page.url(), /replay=/);

    await openBytes(game, 'gap.lvl', fixture('gap.lvl'));
    await game.page.click('#playtest');
    await game.page.waitForURL(/replay=gap-playtest\.keys/, wait);
    await authorReady(game.page);
    assert.match((await shownVerdict(game)).verdict, /^gap\.lvl: cleared by /);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

// Texts that cannot be played, and what the verdict's place says of each.
const unplayable = [
  { name: 'words.lvl', text: 'hello\nworld\n',
    said: 'words.lvl: not a stage: none of its lines waits or spawns anything (its findings in the editor say why)' },
  { name: 'nul.lvl', text: 'Sleep/30\n\0\nBullet/400/100/20/0/3\n',
    said: 'nul.lvl: not a stage: it holds NUL bytes, which no text file does' },
];

test('a text that cannot be played says why in one line where the verdict goes, with no bar left', async () => {
  const game = await openAuthor();
  try {
    for (const { name, text, said } of unplayable) {
      await openBytes(game, name, Buffer.from(text));
      const shown = await playtestOnce(game);
      assert.deepEqual(shown, { verdict: said, problem: true, cells: [], hit: [], bar: false, button: 'Playtest' },
        name);
    }
    assert.doesNotMatch(game.page.url(), /replay=/);
  } finally {
    await game.close();
  }
});

test('Playtest on stage1 gives the native report, and how long each took', async () => {
  const bytes = readFileSync(join(source, 'stageData/stage1.lvl'));
  const tool = native('stage1.lvl', bytes);
  const game = await openAuthor('author.html#open=stage1.lvl');
  try {
    await game.page.waitForFunction(() => window.vornakAuthor.stage.name === 'stage1.lvl', null, wait);
    await game.page.click('#playtest');
    await game.page.waitForURL(/replay=stage1-playtest\.keys/, wait);
    await authorReady(game.page);
    const result = await game.page.evaluate(() => window.vornakAuthor.playtest.last);
    assert.deepEqual(result.report, tool.report);
    assert.equal(result.replay, tool.replay);
    console.log(`measure: stage1's playtest: ${result.took.toFixed(2)} s in the page (${result.busy.toFixed(2)} s of it `
      + `in the playtester's calls), ${tool.seconds.toFixed(2)} s native (--jobs 1)`);
  } finally {
    await game.close();
  }
});
