// The player's records on the game's page, in Debian's Chromium, headless: the list of
// replays gives each its stage, score and figures (the same as the native runner's
// --verify) and whether it verifies against its stage as it is now, sorted by stage
// and then score; a replay whose header claims more than its keys reach does not
// verify and is no best, nor is a practice start, an untouchable ship or a run of an
// earlier version of the stage, each listed as what it is, with damaged files last and
// said to be no replays;
// the checks are kept for the next visit; the page's title shows the best of the stage
// being played, and its canvas the title's bests and the death screen's figures as the
// window's does.
//   node --test page_records_test.mjs   (VORNAK_WEB_BUILD, VORNAK_HEADLESS set)
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brightness, headless, openGame, run, scratch, test } from './pageLib.mjs';

// A drifter over the ship that Z shoots, then a bullet straight down onto the ship.
const stage = 'Drifter/400/500/32/0/0\nSleep/120\nBullet/400/700/20/0/12\n';
const wait = { timeout: 60000, polling: 50 };

// A folder for the native runner with the stage in it.
function desktopFolder() {
  const dir = scratch();
  run('mkdir', ['-p', join(dir, 'stageData'), join(dir, 'replays')]);
  writeFileSync(join(dir, 'stageData', 'zz-mine.lvl'), stage);
  run('ln', ['-s', join(process.env.VORNAK_SOURCE_DIR, 'resources'), join(dir, 'resources')]);
  return dir;
}

// The figures of a replay as the native runner's --verify gives them, in the list's words.
function nativeFigures(dir, name) {
  const verified = run(headless, ['--verify', join('replays', name), '--json'], { cwd: dir });
  const { figures } = JSON.parse(verified.stdout);
  const plural = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;
  return `${figures.time} survived, ${plural(figures.kills, 'kill')}, ${plural(figures.grazes, 'graze')}`;
}

// The page with the stage added, on its title with the cursor on the stage.
async function pageWithStage(dir) {
  const game = await openGame();
  await game.waitFrame(5);
  await Promise.all([game.page.waitForEvent('load'),
    game.page.setInputFiles('#pick', join(dir, 'stageData', 'zz-mine.lvl'))]);
  await game.waitFrame(5);
  return game;
}

// FILES (name: text) put in the page's replays, and the page opened again on them.
async function plantReplays(game, files) {
  await game.page.evaluate((files) => new Promise((resolve, reject) => {
    for (const [n, t] of Object.entries(files)) window.Module.FS.writeFile(`/replays/${n}`, t);
    window.Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }), files);
  await Promise.all([game.page.waitForEvent('load'), game.page.reload()]);
  await game.waitFrame(5);
}

async function toTheStage(game) {
  await game.page.focus('#canvas');
  for (let i = 0; i < 3; i++) await game.tap('DOWN');
}

// The list's rows, once CHECK(rows) holds: each row's texts, by their class.
async function rowsWhen(game, what, check) {
  await game.page.click('#replays summary');
  const handle = await game.page.waitForFunction((source) => {
    const rows = [...document.querySelectorAll('#replay-list li')].map((li) => {
      const text = (className) => li.querySelector(`.${className}`)?.textContent;
      return { name: li.querySelector('a').textContent, stage: text('stage'), score: text('score'),
        figures: text('figures'), standing: text('standing') };
    });
    return new Function('rows', `return (${source})(rows)`)(rows) && rows;
  }, check.toString(), wait).catch((error) => {
    throw new Error(`the list never showed ${what}: ${error.message}`);
  });
  return handle.jsonValue();
}

function pageTitle(game, title) {
  return game.page.waitForFunction((t) => document.title === t, title, wait)
    .catch(async (error) => {
      throw new Error(`the title never read "${title}" (it reads "${await game.page.title()}"): ${error.message}`);
    });
}

test('a run played in the page is listed with its score and figures, verifies, and the title shows its best', async () => {
  const dir = desktopFolder();
  const game = await pageWithStage(dir);
  try {
    await toTheStage(game);
    // A stage never played: the title names it, with no best.
    await pageTitle(game, 'Vornak · zz-mine');
    const pictures = scratch();
    await game.saveScreenshot(pictures, 'never played');
    await game.hold('Z');
    const died = await game.screenAt('death');
    await game.release('Z');
    await game.saveScreenshot(pictures, 'death');
    const name = await game.page.waitForFunction(() =>
      window.Module.FS.readdir('/replays').find((n) => n.endsWith('.keys')), null, wait).then((h) => h.jsonValue());
    const replay = await game.readFile(`/replays/${name}`, { encoding: 'utf8' });
    const score = replay.match(/^# score: (\d+)$/m)[1];
    assert.ok(Number(score) > 0, `the run scored (${score})`);
    writeFileSync(join(dir, 'replays', name), replay);
    // The death screen's Z: the title again, its cursor still on the stage, and its best.
    await game.tap('Z');
    await game.until('the title again', (lines) => lines.find((l) => l.frame > died && l.screen === 'title'));
    await pageTitle(game, `Vornak · zz-mine · best ${score}`);
    await game.saveScreenshot(pictures, 'played');
    // The canvas as the window's: the title's best beside the stage's name (its fourth
    // row, at 190), and the death screen's figures under its score (from 140 down).
    const best = (name) => brightness(join(pictures, `${name}.png`), 170, 190, 300, 16);
    assert.ok(best('never played') < 0.002 && best('played') > 0.02, `a best once played (${best('never played')}, ${best('played')})`);
    const figures = brightness(join(pictures, 'death.png'), 10, 140, 300, 120);
    console.log(`measure: the title's best ${best('never played')} then ${best('played')}; the figures ${figures}`);
    assert.ok(figures > 0.02, `the death screen's figures (${figures})`);
    const rows = await rowsWhen(game, 'the run verified', (r) => r.some((row) => row.standing === 'verifies'));
    assert.deepEqual(rows, [{ name, stage: 'zz-mine', score, figures: nativeFigures(dir, name), standing: 'verifies' }]);
    assert.deepEqual(game.problems, [], 'no error in the console');
  } finally {
    await game.close();
  }
});

test('a replay whose header claims more than it reaches does not verify, and is no best', async () => {
  const dir = desktopFolder();
  writeFileSync(join(dir, 'run.keys'), '0-400 Z\n');
  const made = run(headless, ['--stage', 'zz-mine', '--keys', 'run.keys', '--frames', '400', '--record'], { cwd: dir });
  assert.equal(made.status, 0, made.stderr);
  const [honest] = readdirSync(join(dir, 'replays'));
  const text = readFileSync(join(dir, 'replays', honest), 'utf8');
  const score = Number(text.match(/^# score: (\d+)$/m)[1]);
  const raised = text.replace(/^# score: \d+$/m, `# score: ${score + 1000}`);
  writeFileSync(join(dir, 'replays', 'zz-raised.keys'), raised);
  // Each case: the replays in the page's storage, the list as it shows them, the title.
  const cases = [
    { replays: { 'zz-raised.keys': raised }, title: 'Vornak · zz-mine',
      rows: [['zz-raised.keys', score + 1000, 'does not verify']] },
    { replays: { 'zz-raised.keys': raised, [honest]: text }, title: `Vornak · zz-mine · best ${score}`,
      rows: [['zz-raised.keys', score + 1000, 'does not verify'], [honest, score, 'verifies']] },
  ];
  for (const { replays, title, rows } of cases) {
    const game = await pageWithStage(dir);
    try {
      await plantReplays(game, replays);
      const shown = await rowsWhen(game, 'every replay checked',
        (r) => r.length > 0 && r.every((row) => row.standing !== 'not checked yet' && row.standing !== 'not read yet'));
      const figures = nativeFigures(dir, honest);
      assert.deepEqual(shown, rows.map(([name, claimed, standing]) =>
        ({ name, stage: 'zz-mine', score: String(claimed), figures, standing })), `${Object.keys(replays)}`);
      await toTheStage(game);
      await pageTitle(game, title);
      // The checks are kept in the browser's storage, for the next visit.
      const hashes = Object.values(replays).map((t) => createHash('sha256').update(t).digest('hex')).sort();
      await game.poll('the checks kept', async () => {
        const text = await game.readFile('/replays/records-cache.json', { encoding: 'utf8' }).catch(() => '{}');
        return Object.keys(JSON.parse(text).checks ?? {}).length === hashes.length;
      });
      await Promise.all([game.page.waitForEvent('load'), game.page.reload()]);
      await game.waitFrame(5);
      const cached = await game.readFile('/replays/records-cache.json', { encoding: 'utf8' });
      assert.deepEqual(Object.keys(JSON.parse(cached).checks).sort(), hashes, 'the cache kept over a reload');
    } finally {
      await game.close();
    }
  }
});

test('the planted replays are listed by what they are, and none of them is the stage\'s best', async () => {
  const dir = desktopFolder();
  writeFileSync(join(dir, 'fire.keys'), '0-400 Z\n');
  writeFileSync(join(dir, 'none.keys'), '\n');
  // made NAME KEYS [ARGS...]: a run of the native runner kept as NAME in the page's storage.
  const replays = {};
  const made = (name, keys, ...args) => {
    const before = new Set(readdirSync(join(dir, 'replays')));
    const kept = run(headless, ['--keys', keys, '--frames', '400', '--record', ...args], { cwd: dir });
    assert.equal(kept.status, 0, kept.stderr);
    const file = readdirSync(join(dir, 'replays')).find((n) => !before.has(n));
    replays[name] = readFileSync(join(dir, 'replays', file), 'utf8');
    return Number(replays[name].match(/^# score: (\d+)$/m)[1]);
  };
  // The honest run shoots nothing; the others, which are no records of the whole stage
  // as it is, shoot the drifter and score more.
  const best = made('zz-honest.keys', 'none.keys', '--stage', 'zz-mine');
  const more = [made('zz-practice.keys', 'fire.keys', '--stage', 'zz-mine', '--from', '0.5'),
    made('zz-untouchable.keys', 'fire.keys', '--stage', 'zz-mine', '--untouchable')];
  // A stage the page has never had, and the page's own stage as it was before an edit.
  writeFileSync(join(dir, 'stageData', 'zz-gone.lvl'), stage);
  made('zz-gone.keys', 'fire.keys', '--stage', 'zz-gone');
  writeFileSync(join(dir, 'stageData', 'zz-mine.lvl'), `${stage}Bullet/100/0/10/0/5\n`);
  more.push(made('zz-older.keys', 'fire.keys', '--stage', 'zz-mine'));
  assert.ok(more.every((score) => score > best), `the others score more (${more} against ${best})`);
  writeFileSync(join(dir, 'stageData', 'zz-mine.lvl'), stage);
  // Damaged: a header alone, and bytes that are no text.
  replays['zz-cut.keys'] = replays['zz-honest.keys'].split('\n').slice(0, 3).join('\n');
  replays['zz-noise.keys'] = '\x89PNG\r\n\x1a\n';

  const game = await pageWithStage(dir);
  try {
    await plantReplays(game, replays);
    const rows = await rowsWhen(game, 'every replay checked', (r) => r.length === 7 &&
      r.every((row) => row.stage === undefined || row.standing !== 'not checked yet'));
    const standing = Object.fromEntries(rows.map((row) => [row.name, row.standing]));
    assert.deepEqual(standing, {
      'zz-gone.keys': 'its stage is not here',
      'zz-honest.keys': 'verifies',
      'zz-practice.keys': 'verifies',
      'zz-untouchable.keys': 'untouchable: never a record',
      'zz-older.keys': 'of an earlier version of its stage',
      'zz-cut.keys': 'not a replay: not a whole replay (its stage, score or frames line is missing)',
      'zz-noise.keys': 'not a replay: not a replay (it does not start with "# Vornak replay")',
    });
    assert.deepEqual(rows.slice(-2).map((row) => row.name), ['zz-cut.keys', 'zz-noise.keys'], 'the damaged last');
    // The whole stage's best is the honest run's: a practice start is a record of its
    // moment alone, and an untouchable ship or an earlier version is none.
    await toTheStage(game);
    await pageTitle(game, `Vornak · zz-mine · best ${best}`);
  } finally {
    await game.close();
  }
});
