// The pages as a new stage author reads them, in Debian's Chromium, headless: every
// text readable against its background (hover text, the list of findings and
// Playtest's bar, verdict and strip too),
// the summary whole, the pattern field's help and slips said beside it, inserted
// lines in view, the game's notes under the game, the mute kept over a reload, a
// replay watched with a click, and each control saying it is done.
//   node --test page_look_test.mjs   (VORNAK_WEB_BUILD, VORNAK_HEADLESS, VORNAK_PICTURE,
//   VORNAK_SOURCE_DIR, VORNAK_PATTERN set)
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { headless, openAuthor, openGame, run, scratch, test } from './pageLib.mjs';

const source = resolve(process.env.VORNAK_SOURCE_DIR ?? '.');
const runner = resolve(headless ?? 'build/vornak-headless'); // run in folders of its own
const patternTool = process.env.VORNAK_PATTERN ?? join(dirname(headless ?? 'build/vornak-headless'), 'vornak-pattern');
const wait = { timeout: 60000, polling: 20 };

// Opens TEXT (a string or bytes) in the editor as NAME; the checker's reply on it.
async function openText(game, name, text) {
  await game.page.evaluate(([n, b]) => window.vornakAuthor.open(n, b), [name, Array.from(Buffer.from(text))]);
  return (await game.page.waitForFunction(() => window.vornakAuthor.stage.reply, null, wait)).jsonValue();
}

// Every visible text of the page whose contrast with what is behind it (WCAG's
// relative luminance) is below 4.5:1: the colour of the text, faded by its alpha and
// the opacity of it and its parents, over the first opaque background behind it.
function lowContrast() {
  const rgba = (text) => {
    const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
    return { r, g, b, a: text.startsWith('rgba') ? a : 1 };
  };
  const over = (top, under) => ({ r: top.r * top.a + under.r * (1 - top.a), g: top.g * top.a + under.g * (1 - top.a),
    b: top.b * top.a + under.b * (1 - top.a), a: 1 });
  const luminance = ({ r, g, b }) => {
    const linear = (v) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  };
  const backgroundOf = (element) => {
    const layers = [];
    for (let at = element; at; at = at.parentElement) {
      const colour = rgba(getComputedStyle(at).backgroundColor);
      if (colour.a > 0) layers.push(colour);
      if (colour.a >= 1) break;
    }
    return layers.reduceRight((under, layer) => over(layer, under), { r: 255, g: 255, b: 255, a: 1 });
  };
  const opacityOf = (element) => {
    let opacity = 1;
    for (let at = element; at; at = at.parentElement) opacity *= Number(getComputedStyle(at).opacity);
    return opacity;
  };
  const visible = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
  const ownText = (element) => [...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
  const found = [];
  for (const element of document.body.querySelectorAll('*')) {
    if (!visible(element) || element.closest('[hidden], template, script, style')) continue;
    const field = element.matches('input:not([type=file]), select, textarea');
    const placeholder = field && element.placeholder && !element.value;
    if (!ownText(element) && !field) continue;
    const style = placeholder ? getComputedStyle(element, '::placeholder') : getComputedStyle(element);
    const background = backgroundOf(element);
    const text = rgba(style.color);
    const seen = over({ ...text, a: text.a * opacityOf(element) }, background);
    const [light, dark] = [luminance(seen), luminance(background)].sort((a, b) => b - a);
    const ratio = (light + 0.05) / (dark + 0.05);
    if (ratio < 4.5) {
      const what = (element.value || element.placeholder || element.textContent).trim().slice(0, 40);
      found.push(`${element.tagName.toLowerCase()}.${element.className} "${what}": ${ratio.toFixed(2)}:1`);
    }
  }
  return found;
}

// A folder for the headless runner: the game's resources and shipped stages.
function desktopFolder() {
  const dir = scratch();
  for (const folder of ['resources', 'stageData']) run('ln', ['-s', join(source, folder), join(dir, folder)]);
  return dir;
}

const unreadable = (game) => game.page.evaluate(lowContrast);

// A stage with every kind of line the editor colours, and findings to hover.
const everyKind = ['# a comment', '', 'Sleep/1', 'Sleep/60', 'Bullet/400/100/20/0/3', '&Direct/100/-20/30/2/1',
  'Shotgunner/200/-20/30/2/1', 'Drifter/300/-20/30/2/0', 'Bulet/300/-20/30/2/0', 'Sleep/0', 'Sleep/abc',
  'Bullet/400/100/20/0', ''].join('\n');

test('every text of the author\'s page is readable, with the hover text, the list of findings, the pattern\'s help and Playtest\'s report', async () => {
  const game = await openAuthor('author.html?stage=stage1&from-line=1');
  try {
    await game.page.setViewportSize({ width: 1280, height: 720 });
    assert.deepEqual(await unreadable(game), [], 'a shipped stage, read only, with the game\'s note');
    await openText(game, 'kinds.lvl', everyKind);
    await game.page.waitForSelector('#editor .cm-lintRange');
    await game.page.hover('#editor .cm-lintRange');
    const tip = await game.page.waitForSelector('.cm-tooltip-lint', wait);
    assert.deepEqual(await unreadable(game), [], 'with a finding\'s hover text');
    const [tipWidth, viewWidth] = await game.page.evaluate(
      (t) => [t.getBoundingClientRect().width, window.innerWidth], tip);
    assert.ok(tipWidth <= viewWidth * 0.6, `the hover text is ${tipWidth} px wide in ${viewWidth}`);
    await game.page.mouse.move(1, 700);
    await game.page.click('#editor .cm-content');
    await game.page.keyboard.press('Control+Shift+M');
    await game.page.waitForSelector('.cm-panel-lint [aria-selected]', wait);
    assert.deepEqual(await unreadable(game), [], 'with the list of findings');
    await game.page.fill('#pattern', 'ring --count x');
    await game.page.press('#pattern', 'Enter');
    await game.page.waitForSelector('#pattern-said.problem');
    assert.deepEqual(await unreadable(game), [], 'with a wrong pattern said');
    await game.page.fill('#pattern', '--help');
    await game.page.press('#pattern', 'Enter');
    await game.page.waitForSelector('#pattern-said.help');
    assert.deepEqual(await unreadable(game), [], 'with the pattern\'s help');
    // Playtest's bar while it plays, then its verdict and its strip of seconds, past
    // stage1's first hard seconds (0:14 to 0:16), which are numbered.
    await openText(game, 'long.lvl', readFileSync(join(source, 'stageData/stage1.lvl')));
    await game.page.click('#playtest');
    await game.page.waitForFunction(() => document.getElementById('playtest-progress').value >= 17 * 60, null,
      { ...wait, timeout: 300000 });
    assert.deepEqual(await unreadable(game), [], 'with Playtest\'s bar');
    await game.page.click('#playtest');
    await game.page.waitForFunction(() => window.vornakAuthor.playtest.ended === 1, null, wait);
    await game.page.waitForSelector('#playtest-strip .playtest-second.hardest');
    assert.deepEqual(await unreadable(game), [], 'with Playtest\'s verdict and strip');
  } finally {
    await game.close();
  }
});

test('every text of the game\'s page is readable: a problem said, and the list of replays', async () => {
  const game = await openGame('?level=2');
  try {
    await game.page.waitForFunction(() => document.getElementById('message').classList.contains('problem'));
    assert.deepEqual(await unreadable(game), [], 'a problem said');
  } finally {
    await game.close();
  }
  const playing = await openGame();
  try {
    await playing.waitFrame(5);
    await playing.page.evaluate(() => window.Module.FS.writeFile('/replays/a-run.keys', 'nothing\n'));
    await playing.page.click('#replays summary');
    await playing.page.waitForSelector('#replay-list li', wait);
    assert.deepEqual(await unreadable(playing), [], 'the list of replays open');
  } finally {
    await playing.close();
  }
});

test('the summary wraps, whole, at 1280 x 720 and wider', async () => {
  const game = await openAuthor();
  try {
    const bytes = Buffer.concat([readFileSync(join(source, 'stageData/stage3-finale.lvl')), Buffer.from('Bulet/1/2/3/4/5\n')]);
    const reply = await openText(game, 'stage3-finale-mine.lvl', bytes);
    for (const [width, height] of [[1280, 720], [1400, 900], [1920, 1080]]) {
      await game.page.setViewportSize({ width, height });
      const summary = await game.page.waitForFunction(() => {
        const box = document.getElementById('summary');
        const rect = box.getBoundingClientRect();
        return box.textContent && rect.bottom <= window.innerHeight && {
          text: box.textContent, wide: box.scrollWidth <= box.clientWidth, tall: box.scrollHeight <= box.clientHeight };
      }, null, wait).then((h) => h.jsonValue());
      assert.equal(summary.text, reply.summary.line, `${width} x ${height}: the whole summary`);
      assert.ok(summary.wide && summary.tall, `${width} x ${height}: nothing of it cut`);
    }
  } finally {
    await game.close();
  }
});

test('the pattern field answers --help and NAME --help as vornak-pattern does, and a slip with its option, beside it', async () => {
  const game = await openAuthor();
  try {
    const cases = [
      { command: '--help', help: run(patternTool, ['--help']).stdout.trimEnd() },
      { command: 'ring --help', help: run(patternTool, ['ring', '--help']).stdout.trimEnd() },
      { command: 'wall --gap-x 30 --help', help: run(patternTool, ['wall', '--help']).stdout.trimEnd() },
      { command: 'ring --cout 12', problem: 'pattern: no option --cout here; did you mean --count?' },
      { command: 'fan --sped 3', problem: 'pattern: no option --sped here; did you mean --speed?' },
      { command: 'spin', problem: 'pattern: no pattern \'spin\' (ring, fan, wall, stream, spiral)' },
    ];
    for (const { command, help, problem } of cases) {
      await game.page.fill('#pattern', command);
      await game.page.press('#pattern', 'Enter');
      const said = await game.page.waitForFunction((kind) => {
        // The help follows the box's Close button.
        const box = document.getElementById('pattern-said');
        return box?.classList.contains(kind) && (kind === 'help' ? box.lastChild.textContent : box.textContent);
      }, help ? 'help' : 'problem', wait).then((h) => h.jsonValue());
      assert.equal(said, help ?? problem, command);
      assert.equal(await game.page.evaluate(() => window.vornakAuthor.view.state.doc.toString()), '', 'nothing put in');
    }
    assert.ok(cases[0].help.includes('vornak-pattern ring --count 16'), 'the help lists the examples');
    assert.ok(cases[1].help.includes('--count INT=16'), 'a pattern\'s help gives its defaults');
    const [field, said, tools] = await game.page.evaluate(() => ['pattern', 'pattern-said', 'tools']
      .map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    assert.ok(said.top >= tools.top && said.bottom <= tools.bottom + 1, 'said in the tools, where the field is');
    assert.ok(said.top - field.bottom < 30 && said.left < field.right + 30, 'said beside the field');
  } finally {
    await game.close();
  }
});

test('the lines a pattern puts in far down a stage are scrolled into view', async () => {
  const game = await openAuthor();
  try {
    await game.page.setViewportSize({ width: 1280, height: 720 });
    await openText(game, 'long.lvl', 'Sleep/60\n'.repeat(400));
    await game.page.evaluate(() => {
      const { view } = window.vornakAuthor;
      view.dispatch({ selection: { anchor: view.state.doc.line(300).from } });
    });
    await game.page.fill('#pattern', 'ring --count 8');
    await game.page.press('#pattern', 'Enter');
    const inView = await game.page.waitForFunction(() => {
      const { view } = window.vornakAuthor;
      if (view.state.doc.lines < 408) return false;
      const box = view.scrollDOM.getBoundingClientRect();
      const first = view.coordsAtPos(view.state.doc.line(300).from);
      const last = view.coordsAtPos(view.state.doc.line(309).from);
      return first && last && first.top >= box.top && last.bottom <= box.bottom && view.state.doc.line(300).text;
    }, null, wait).then((h) => h.jsonValue());
    assert.match(inView, /^# vornak-pattern ring --count 8/);
    assert.match(await game.page.textContent('#pattern-said'), /^inserted \d+ lines of "ring --count 8"$/);
  } finally {
    await game.close();
  }
});

test('the game\'s note of a start from a line that is not timed stays under the game', async () => {
  const dir = desktopFolder();
  const desktop = run(runner, ['--stage', 'stage1', '--from-line', '2', '--frames', '1'], { cwd: dir });
  const note = /line 2 is not timed; starting at line \d+/.exec(desktop.stderr)?.[0];
  assert.ok(note, `the runner's note: ${desktop.stderr}`);
  const game = await openAuthor('author.html?stage=stage1&from-line=2');
  try {
    await game.waitFrame(10);
    const said = await game.page.waitForFunction(() => [...document.querySelectorAll('#said p')]
      .map((p) => p.textContent).find((l) => /is not timed/.test(l)), null, wait).then((h) => h.jsonValue());
    assert.equal(said, `vornak: ${note}`);
    assert.ok(await game.page.isVisible('#said'), 'under the game, after the page\'s own messages');
  } finally {
    await game.close();
  }
});

test('the mute (M) is kept over a reload, and so is its end', async () => {
  const game = await openGame();
  try {
    for (const [muted, kept] of [[true, 'yes'], [false, 'no']]) {
      await game.waitFrame(10);
      await game.page.focus('#canvas');
      await game.tap('M');
      await game.page.waitForFunction((k) => localStorage.getItem('vornak-muted') === k, kept, wait);
      await game.page.reload();
      await game.waitFrame(30);
      const log = await game.log();
      assert.equal(/ CloseAudioDevice /.test(log), muted, `muted ${muted}: the device closed as the game starts`);
    }
  } finally {
    await game.close();
  }
});

test('a replay in the list plays with a click, and downloads with the button beside it', async () => {
  const dir = desktopFolder();
  writeFileSync(join(dir, 'run.keys'), '0-100 Z\n');
  const desktop = run(runner, ['--stage', 'stage1', '--keys', 'run.keys', '--frames', '120', '--record'],
    { cwd: dir });
  assert.equal(desktop.status, 0, desktop.stderr);
  const name = run('sh', ['-c', 'ls replays/*.keys'], { cwd: dir }).stdout.trim().split('/').pop();
  const game = await openGame();
  try {
    await game.waitFrame(5);
    await game.page.evaluate(([n, text]) => window.Module.FS.writeFile(`/replays/${n}`, text),
      [name, readFileSync(join(dir, 'replays', name), 'utf8')]);
    await game.page.click('#replays summary');
    const item = await game.page.waitForSelector(`#replay-list li:has-text("${name}")`, wait);
    const [download] = await Promise.all([game.page.waitForEvent('download'), (await item.$('button')).click()]);
    assert.equal(download.suggestedFilename(), name);
    await Promise.all([game.page.waitForURL(new RegExp(`replay=${name}`)), (await item.$('a')).click()]);
    await game.screenAt('stage');
  } finally {
    await game.close();
  }
});

test('a wait says its length in units, one unit as "1 unit"', async () => {
  const game = await openAuthor();
  try {
    await openText(game, 'waits.lvl', 'Sleep/1\nSleep/2\nSleep/60\n');
    const lengths = await game.page.waitForFunction(() => {
      const shown = [...document.querySelectorAll('#editor .cm-stage-length')].map((e) => e.textContent);
      return shown.length === 3 && shown;
    }, null, wait).then((h) => h.jsonValue());
    assert.deepEqual(lengths.map((l) => l.split(',')[0]), ['1 unit', '2 units', '60 units']);
  } finally {
    await game.close();
  }
});

test('stages added, and F12, say on the page that they are done', async () => {
  const dir = scratch();
  writeFileSync(join(dir, 'zz-added.lvl'), 'Sleep/60\n');
  const game = await openGame();
  try {
    await game.waitFrame(5);
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', join(dir, 'zz-added.lvl'))]);
    await game.page.waitForFunction(() => document.getElementById('message').textContent ===
      'added zz-added.lvl: the title lists it', null, wait);
    await game.waitFrame(5);
    await game.page.focus('#canvas');
    const [download] = await Promise.all([game.page.waitForEvent('download'), game.tap('F12')]);
    await game.page.waitForFunction((n) => document.getElementById('message').textContent ===
      `F12: ${n} is saved, as a download`, download.suggestedFilename(), wait);
  } finally {
    await game.close();
  }
});
