// The author's page (author.html) in Debian's Chromium, headless: the language
// server's words are vornak-check's, typed mistakes show and go, a slip's quick fix
// mends it, the bytes opened are the bytes saved
// and the bytes a link carries, a damaged link is refused, Ctrl+Enter plays the text
// and Shift+Ctrl+Enter plays it from the cursor's line as vornak-headless does, the
// keys of the editor and of the game stay apart, and the lines of a long stage
// scrolled into view are coloured with their waits' times.
//   node --test author_test.mjs   (VORNAK_WEB_BUILD, VORNAK_HEADLESS, VORNAK_PICTURE,
//   VORNAK_SOURCE_DIR, VORNAK_CHECK, VORNAK_PATTERN set)
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { authorReady, headless, openAuthor, picture, run, sameShare, scratch, test } from './pageLib.mjs';

const source = process.env.VORNAK_SOURCE_DIR ?? '.';
const patternTool = process.env.VORNAK_PATTERN ?? join(dirname(headless ?? 'build/vornak-headless'), 'vornak-pattern');
const checkTool = process.env.VORNAK_CHECK ?? join(dirname(headless ?? 'build/vornak-headless'), 'vornak-check');

const shown = (game) => game.page.evaluate(() => window.vornakAuthor.shown());

// Opens BYTES in the editor as NAME, and waits for the language server's answer on
// them; the findings shown.
async function openBytes(game, name, bytes) {
  await game.page.evaluate(([n, b]) => window.vornakAuthor.open(n, b), [name, Array.from(bytes)]);
  await game.page.waitForFunction(() => window.vornakAuthor.answered(), null, { timeout: 30000, polling: 20 });
  return shown(game);
}

// vornak-check's diagnostics of a file as line, column, kind and ID; its column, in
// bytes, as the editor counts it (in UTF-16 code units: an emoji is two, é one).
function toolDiagnostics(path) {
  const out = run(checkTool, [path], { cwd: source }).stdout;
  const lines = readFileSync(join(source, path)).toString('latin1').split('\n');
  const column = (line, bytes) => Buffer.from(lines[line - 1], 'latin1').subarray(0, bytes - 1).toString().length + 1;
  return [...out.matchAll(/^[^\n]*?:(\d+):(\d+): (error|warning|note): .* \[([a-z-]+)\]$/gm)]
    .map((m) => `${m[1]}:${column(Number(m[1]), Number(m[2]))} ${m[3]} ${m[4]}`).sort();
}

// The findings shown as vornak-check prints them (a note is the editor's "info").
const kinds = { error: 'error', warning: 'warning', info: 'note' };
const pageDiagnostics = (found) => found.map((d) =>
  `${d.line}:${d.column} ${kinds[d.severity]} ${/\[([a-z-]+)\]$/.exec(d.message)?.[1]}`).sort();

async function until(game, what, check) {
  const end = Date.now() + 30000;
  for (;;) {
    const found = await check();
    if (found) return found;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

test('the page\'s diagnostics are vornak-check\'s, on the fixtures and on each shipped stage, past an emoji too', async () => {
  const game = await openAuthor();
  try {
    const files = ['tests/fixtures/check/bad.lvl', 'tests/fixtures/editor/planted.lvl', ...readdirSync(join(source, 'stageData'))
      .filter((n) => n.endsWith('.lvl')).map((n) => `stageData/${n}`)];
    for (const file of files) {
      const found = await openBytes(game, file.split('/').pop(), readFileSync(join(source, file)));
      assert.deepEqual(pageDiagnostics(found), toolDiagnostics(file), file);
      assert.ok(found.every((d) => d.message.startsWith(`line ${d.line}: `)), 'each begins with its line');
    }
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test('a mistake typed shows its diagnostic at its line and column, and mending it takes it away', async () => {
  const game = await openAuthor();
  try {
    await game.page.click('#editor .cm-content');
    await game.page.keyboard.type('Bullet/300/0/10/0/3\nSleep/abc');
    const found = await until(game, 'the diagnostic', async () =>
      (await shown(game)).find((d) => d.line === 2 && /wait-unreadable/.test(d.message)));
    assert.equal(found.column, 7, 'under the abc');
    assert.equal(found.severity, 'error');
    await game.page.waitForSelector('.cm-lint-marker-error');
    for (let i = 0; i < 3; i++) await game.page.keyboard.press('Backspace');
    await game.page.keyboard.type('30');
    await until(game, 'no diagnostic', async () => (await shown(game)).length === 0);
    await game.page.waitForSelector('.cm-lint-marker-error', { state: 'detached' });
    assert.match(await game.page.textContent('#summary'), /^new.lvl: 16 frames \(0:00\), 1 bullet, /);
  } finally {
    await game.close();
  }
});

// Slips typed, each with the fix the server offers for it and the line that fix gives.
const slips = [
  { typed: 'bullet/300/0/10/0/3', fix: 'Write Bullet', line: 'Bullet/300/0/10/0/3' },
  { typed: 'Shotguner/100/-20/46/3/1', fix: 'Write Shotgunner', line: 'Shotgunner/100/-20/46/3/1' },
  { typed: 'Bullet/300/0/10/0/3\nsleep 30', fix: 'Write Sleep/30', line: 'Bullet/300/0/10/0/3\nSleep/30' },
];

test('a slip typed offers its quick fix on the mark, and the fix applied gives a line that checks clean', async () => {
  const game = await openAuthor();
  try {
    await openBytes(game, 'slips.lvl', Buffer.from(''));
    for (const slip of slips) {
      await game.page.click('#editor .cm-content');
      await game.page.keyboard.press('Control+a');
      await game.page.keyboard.type(slip.typed);
      await until(game, `the finding of ${slip.typed}`, async () =>
        (await game.page.evaluate(() => window.vornakAuthor.answered())) && (await shown(game)).length > 0);
      await game.page.hover('#editor .cm-lintRange');
      const action = game.page.locator('.cm-tooltip-lint .cm-diagnosticAction', { hasText: slip.fix });
      await action.waitFor({ timeout: 30000 });
      await action.click();
      await until(game, `the fix of ${slip.typed}`, async () =>
        game.page.evaluate(() => window.vornakAuthor.answered() && window.vornakAuthor.view.state.doc.toString()));
      assert.equal(await game.page.evaluate(() => window.vornakAuthor.view.state.doc.toString()), slip.line);
      assert.deepEqual(await shown(game), [], `${slip.line} checks clean`);
    }
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

// A stage with every byte the editor must keep: a byte-order mark, CRLF line ends, a
// lone carriage return inside a line, a tab, a control byte; and one not UTF-8.
const awkward = [
  Buffer.from('\ufeff# a stage\r\nSleep/30\r\nBullet/400/-20/10\r0/2\n\tSleep/2\x01\nDirect/400/-20/46/0/2'),
  Buffer.from([0x23, 0x20, 0xff, 0xfe, 0x0d, 0x0a, 0x53, 0x6c, 0x65, 0x65, 0x70, 0x2f, 0x33, 0x0a]),
];

test('Save gives back the bytes that were opened, and the marks show the bytes that draw as nothing', async () => {
  const game = await openAuthor();
  try {
    for (const [n, bytes] of awkward.entries()) {
      await openBytes(game, `awkward${n}.lvl`, bytes);
      if (n === 0) {
        const marks = await game.page.$$eval('.cm-stage-byte', (all) => all.map((m) => m.textContent));
        for (const mark of ['BOM', 'CR', '\\x01']) assert.ok(marks.includes(mark), `${mark} in ${marks}`);
        assert.equal(await game.page.locator('.cm-tab').count(), 1, 'the tab');
        assert.equal(await game.page.evaluate(() => window.vornakAuthor.view.state.doc.lines), 5, 'a line feed ends a line');
      }
      const [download] = await Promise.all([game.page.waitForEvent('download'), game.page.click('#save')]);
      assert.equal(download.suggestedFilename(), `awkward${n}.lvl`);
      assert.deepEqual(readFileSync(await download.path()), bytes);
    }
  } finally {
    await game.close();
  }
});

test('a link made in one page gives the same bytes in a fresh one; a damaged link is refused', async () => {
  const maker = await openAuthor();
  let url;
  try {
    await openBytes(maker, 'linked.lvl', awkward[0]);
    url = await maker.page.evaluate(() => window.vornakAuthor.copyLink());
  } finally {
    await maker.close();
  }
  const fragment = url.slice(url.indexOf('#'));
  const taker = await openAuthor(`author.html${fragment}`);
  try {
    assert.equal(await taker.page.inputValue('#name'), 'linked.lvl');
    assert.deepEqual(Buffer.from(await taker.page.evaluate(() => Array.from(window.vornakAuthor.bytes()))), awkward[0]);
    const listed = await taker.page.evaluate(() => window.Module.FS.readdir('/stageData'));
    assert.ok(listed.includes('linked.lvl'), 'and it joins the game\'s stages');
  } finally {
    await taker.close();
  }
  const middle = fragment.length - 10;
  const altered = fragment.slice(0, middle) + (fragment[middle] === 'A' ? 'B' : 'A') + fragment.slice(middle + 1);
  for (const damaged of [fragment.slice(0, -12), altered]) {
    const page = await openAuthor(`author.html${damaged}`);
    try {
      assert.match(await page.page.textContent('#message'), /^this link is damaged/);
      assert.equal(await page.page.evaluate(() => window.vornakAuthor.view.state.doc.length), 0, 'nothing loaded');
      const stored = await page.page.evaluate(() => window.Module.FS.readdir('/saved/stages'));
      assert.deepEqual(stored.filter((n) => n.endsWith('.lvl')), []);
    } finally {
      await page.close();
    }
  }
});

// A stage that takes its time, with a spawn late in it.
const slow = 'Sleep/600\nDirect/400/-20/46/0/2\nSleep/600\nBullet/300/0/10/0/3\nDirect/200/-20/46/0/2\nSleep/600\n';

test('Ctrl+Enter plays the text, and Shift+Ctrl+Enter plays it from the cursor\'s line as the runner does', async () => {
  const game = await openAuthor();
  const dir = scratch();
  try {
    await game.page.fill('#name', 'mine.lvl');
    await game.page.dispatchEvent('#name', 'change');
    await game.page.click('#editor .cm-content');
    await game.page.keyboard.type(slow);
    await game.page.keyboard.press('Control+Enter');
    await game.page.waitForURL(/stage=mine(&|$)/);
    await authorReady(game.page);
    assert.equal(await game.page.evaluate(() => window.vornakAuthor.view.state.doc.toString()), slow);
    const lines = await game.until('the stage', (l) => l.length > 0 && l);
    assert.equal(lines[0].screen, 'waiting', 'the game starts in the stage, waiting for the player');
    await game.startWaitingRun();
    // Line 4, the Bullet, is read in frame 600, as the language server's hover says.
    await game.page.click('#editor .cm-content');
    await game.page.keyboard.press('Control+Home');
    for (let i = 0; i < 3; i++) await game.page.keyboard.press('ArrowDown');
    await game.page.waitForFunction(() => /^line 4: read in frame 600 \(0:10\)/
      .test(document.getElementById('where').textContent), null, { timeout: 30000, polling: 20 });
    await game.page.keyboard.press('Shift+Control+Enter');
    await game.page.waitForURL(/from-line=4/);
    await authorReady(game.page);
    const first = await game.startWaitingRun();
    await game.waitFrame(first + 20);
    const frame = await game.saveScreenshot(dir, 'page') - first;
    writeFileSync(join(dir, 'mine.lvl'), slow);
    writeFileSync(join(dir, 'page.keys'), await game.keyScript(first));
    // The page keeps its runs as replays and its records beside them, and so does the
    // runner here: in a folder of its own with the stage in its stageData/ and a
    // replays/, its death screen has the same figures and the same new best.
    const folder = scratch();
    run('mkdir', ['-p', join(folder, 'stageData'), join(folder, 'replays')]);
    writeFileSync(join(folder, 'stageData', 'mine.lvl'), slow);
    run('ln', ['-s', join(source, 'resources'), join(folder, 'resources')]);
    const runner = run(headless, ['--stage', 'mine', '--from-line', '4', '--frames', String(frame + 1), '--record',
      '--keys', join(dir, 'page.keys'), '--trace', join(dir, 'page.trace')], { cwd: folder });
    assert.equal(runner.status, 0, runner.stderr);
    const drawn = run(picture, [join(dir, 'page.trace'), '--frame', String(frame), join(dir, 'tool.png')], { cwd: source });
    assert.equal(drawn.status, 0, drawn.stderr);
    for (const name of ['page', 'tool']) run('convert', [join(dir, `${name}.png`), '-alpha', 'off', '-depth', '8', `PNG24:${join(dir, `${name}.png`)}`]);
    const share = sameShare(join(dir, 'page.png'), join(dir, 'tool.png'));
    console.log(`measure: frame ${frame} of the stage from line 4: ${share.toFixed(3)}% of pixels within 3% of the runner's`);
    assert.ok(share >= 99.5, `${share}% of the pixels match`);
  } finally {
    await game.close();
  }
});

// Thirty bullets falling through the ship's graze box, one every three frames; then,
// once they are gone, the line a practice starts from.
const grazed = `${'Bullet/404/700/4/0/10\nSleep/6\n'.repeat(30)}Sleep/20\nBullet/700/0/10/0/1\nSleep/600\n`;
const grazedLine = 62;

test('a practice start from the cursor\'s line waits on its moment handed over, as the runner starts it: no score, no feed', async () => {
  const game = await openAuthor();
  const dir = scratch();
  try {
    await game.page.fill('#name', 'grazed.lvl');
    await game.page.dispatchEvent('#name', 'change');
    await game.page.click('#editor .cm-content');
    await game.page.keyboard.insertText(grazed);
    await game.page.evaluate((line) => {
      const { view } = window.vornakAuthor;
      view.dispatch({ selection: { anchor: view.state.doc.line(line).from } });
    }, grazedLine);
    await game.page.keyboard.press('Shift+Control+Enter');
    await game.page.waitForURL(new RegExp(`from-line=${grazedLine}`));
    await authorReady(game.page);
    await game.screenAt('waiting');
    const onShow = (await game.page.evaluate(() => window.vornak.game.figure('pictureText')))
      .split('\n').filter((l) => l);
    writeFileSync(join(dir, 'grazed.lvl'), grazed);
    const runner = run(headless, ['--stage-file', join(dir, 'grazed.lvl'), '--from-line', String(grazedLine),
      '--frames', '1', '--trace', '-'], { cwd: source });
    assert.equal(runner.status, 0, runner.stderr);
    const texts = [...runner.stdout.matchAll(/^DrawTextEx "([^"]*)"/gm)].map((m) => m[1]);
    assert.deepEqual(texts.filter((t) => /^Score: |^- /.test(t)), ['Score: 000000000'], 'the runner hands over');
    assert.deepEqual(onShow.filter((t) => /^Score: |^- /.test(t)), ['Score: 000000000'], `the page shows ${onShow}`);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

// The page takes the kinds from the server: a line of each of the game's kinds is
// coloured by its class (and its name), never as a drifter, whatever kinds there are.
test('a line of each of the game\'s kinds is coloured by the class vornak-check --facts gives it', async () => {
  const { spawnKinds } = JSON.parse(run(checkTool, ['--facts']).stdout);
  const lines = [...spawnKinds.map(({ name }) => `${name}/400/-20/30/0/1`), 'Core/400/-20/30/0/1'];
  const game = await openAuthor();
  try {
    await openBytes(game, 'kinds.lvl', new TextEncoder().encode(`${lines.join('\n')}\n`));
    const shownLines = await game.page.$$eval('#editor .cm-line', (all) => all.map((line) => ({
      classes: [...line.classList].filter((name) => name.startsWith('cm-stage-')).sort(),
      colour: getComputedStyle(line).color })));
    const drifter = shownLines[spawnKinds.length];
    assert.deepEqual(drifter.classes, ['cm-stage-drifter'], 'Core');
    spawnKinds.forEach(({ name, class: kindClass }, index) => {
      const expected = [...new Set([`cm-stage-${kindClass}`, `cm-stage-${name.toLowerCase()}`])].sort();
      assert.deepEqual(shownLines[index].classes, expected, name);
      assert.notEqual(shownLines[index].colour, drifter.colour, `${name} is coloured as a drifter`);
    });
  } finally {
    await game.close();
  }
});

test('while the stage plays, the editor marks the line the game reads next', async () => {
  const game = await openAuthor();
  try {
    await game.page.fill('#name', 'marked.lvl');
    await game.page.dispatchEvent('#name', 'change');
    await game.page.click('#editor .cm-content');
    // Line 2 is read in frame 30, line 4 in frame 60.
    await game.page.keyboard.type('Sleep/60\nBullet/300/0/10/0/3\nSleep/60\nBullet/300/0/10/0/3\nSleep/600\n');
    await game.page.click('#play');
    await game.page.waitForURL(/stage=marked(&|$)/);
    await authorReady(game.page);
    await game.startWaitingRun();
    const seen = [];
    await until(game, 'the mark past line 4', async () => {
      const line = await game.page.evaluate(() => window.vornakAuthor.markedLine());
      seen.push({ line, frame: await game.frame() });
      return line > 4;
    });
    assert.ok(seen.every((s, i) => i === 0 || s.line >= seen[i - 1].line), `the mark only moves on: ${JSON.stringify(seen)}`);
    assert.ok(seen.filter((s) => s.line > 2).every((s) => s.frame >= 29), 'past line 2 only once it is read');
    assert.ok(seen.filter((s) => s.frame < 29).every((s) => s.line >= 1 && s.line <= 2), 'on the first lines before');
    assert.equal(await game.page.locator('.cm-stage-next').count(), 1, 'one line marked');
  } finally {
    await game.close();
  }
});

test('a pattern command puts vornak-pattern\'s lines in before the cursor\'s line; a wrong one is said', async () => {
  const game = await openAuthor();
  try {
    const around = 'Sleep/60\nSleep/60\n';
    for (const command of ['fan --count 3', 'ring --count 8 --y 150', 'wall --gap-x 300 --gap-width 160']) {
      await openBytes(game, 'patterns.lvl', Buffer.from(around));
      await game.page.evaluate(() => {
        const { view } = window.vornakAuthor;
        view.dispatch({ selection: { anchor: view.state.doc.line(2).from } });
      });
      await game.page.fill('#pattern', command);
      await game.page.press('#pattern', 'Enter');
      const expected = run(patternTool, command.split(' ')).stdout;
      const text = await until(game, 'the pattern', async () => {
        const now = await game.page.evaluate(() => window.vornakAuthor.view.state.doc.toString());
        return now !== around && now;
      });
      assert.equal(text, `Sleep/60\n${expected}Sleep/60\n`, command);
    }
    await game.page.fill('#pattern', 'ring --count x');
    await game.page.press('#pattern', 'Enter');
    await game.page.waitForFunction(() => /^pattern: --count takes a number, not 'x'$/.test(document.getElementById('pattern-said').textContent));
  } finally {
    await game.close();
  }
});

test('keys typed in the editor never reach the game, nor the game\'s keys the editor; Escape gives them back', async () => {
  const game = await openAuthor();
  try {
    await game.waitFrame(10);
    await game.page.click('#editor .cm-content');
    const before = await game.frame();
    await game.page.keyboard.type('zzz');
    await game.waitFrame(before + 20);
    const lines = (await game.shown()).filter((l) => l.frame > before);
    assert.ok(lines.every((l) => l.screen === 'title' && !l.keys.includes('Z')), 'the game saw none of them');
    await game.page.focus('#canvas');
    await game.tap('DOWN');
    await game.tap('Z');
    await game.screenAt('stage');
    assert.equal(await game.page.evaluate(() => window.vornakAuthor.view.state.doc.toString()), 'zzz', 'the editor none');
    await game.page.keyboard.press('Escape');
    assert.ok(await game.page.evaluate(() => window.vornakAuthor.view.hasFocus), 'Escape gives the editor the keys');
    await game.page.keyboard.type('#');
    assert.equal(await game.page.evaluate(() => window.vornakAuthor.view.state.doc.toString()), 'zzz#');
  } finally {
    await game.close();
  }
});

test('the pattern field\'s help leaves the editor most of a 1280 × 720 window, and Close or Escape shuts it', async () => {
  const game = await openAuthor();
  try {
    await game.page.setViewportSize({ width: 1280, height: 720 });
    const editorLines = () => game.page.evaluate(() => {
      const { view } = window.vornakAuthor;
      return Math.floor(view.scrollDOM.getBoundingClientRect().height / view.defaultLineHeight);
    });
    const without = await editorLines();
    for (const shut of ['Close', 'Escape']) {
      await game.page.fill('#pattern', '--help');
      await game.page.press('#pattern', 'Enter');
      await game.page.waitForSelector('#pattern-said.help');
      const lines = await editorLines();
      assert.ok(lines >= without - 12 && lines >= 12, `the editor shows ${lines} lines beside the help, ${without} without`);
      if (shut === 'Close') await game.page.click('#pattern-said .close');
      else await game.page.press('#pattern', 'Escape');
      await game.page.waitForSelector('#pattern-said.help', { state: 'detached' });
      assert.equal(await game.page.textContent('#pattern-said'), '', shut);
      assert.equal(await editorLines(), without, shut);
    }
  } finally {
    await game.close();
  }
});

test('the lines of a long stage scrolled into view are coloured, with their waits\' times, which an edit far above moves', async () => {
  const game = await openAuthor();
  try {
    // Each wait of two units a frame: line N is read in frame N - 1.
    await openBytes(game, 'long.lvl', Buffer.from(`${'Sleep/2\n'.repeat(2999)}Sleep/2`));
    const lastShown = () => game.page.waitForFunction(() => {
      const lines = [...document.querySelectorAll('#editor .cm-line')];
      const last = lines.at(-1);
      return lines.length > 0 && lines.every((l) => l.classList.contains('cm-stage-wait')) &&
        last.querySelector('.cm-stage-length')?.textContent;
    }, null, { timeout: 30000, polling: 20 }).then((h) => h.jsonValue());
    await game.page.evaluate(() => {
      const { view } = window.vornakAuthor;
      view.dispatch({ selection: { anchor: view.state.doc.length }, scrollIntoView: true });
    });
    assert.match(await lastShown(), /^2 units, frame 2999 \(/);
    // Line 1 made a wait of 20: every later line is read 9 frames later.
    await game.page.evaluate(() => window.vornakAuthor.view.dispatch({ changes: { from: 7, insert: '0' } }));
    await game.page.waitForFunction(() => window.vornakAuthor.answered(), null, { timeout: 30000, polling: 20 });
    assert.match(await lastShown(), /^2 units, frame 3008 \(/);
  } finally {
    await game.close();
  }
});
