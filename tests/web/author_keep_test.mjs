// The author's page keeps the author's work and answers the keys wherever they are:
// text typed survives New (kept as a draft, listed and opened again), a reload (the
// same stage, text, cursor line and first line in view) and a Play (the cursor's line
// back, the keys in the editor, the stage waiting for the player); Save writes NAME.lvl and the
// page follows a rename; Ctrl+Enter plays with the game's canvas focused, and the game
// never sees its Enter; a finding clicked in the lint panel gives the editor the keys
// at its line; a link that inflates past the size bound, and a file over it, are
// refused in one line.
//   node --test author_keep_test.mjs   (VORNAK_WEB_BUILD set)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { authorReady, openAuthor, openGame, test } from './pageLib.mjs';

const mebibyte = 1024 * 1024;

const text = (page) => page.evaluate(() => window.vornakAuthor.view.state.doc.toString());
const message = (page) => page.textContent('#message');

// The editor as the author sees it: the stage, its text, the cursor's line, the first
// line in view and whether it has the keys; read once the page has drawn (and so kept)
// the last scroll.
async function where(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => {
    const { view, stage } = window.vornakAuthor;
    const top = view.scrollDOM.getBoundingClientRect().top - view.documentTop + view.defaultLineHeight / 2;
    return { name: stage.name, text: view.state.doc.toString(), line: view.state.doc.lineAt(view.state.selection.main.head).number,
      top: view.state.doc.lineAt(view.lineBlockAtHeight(top).from).number, keys: view.hasFocus };
  });
}

async function typeInEditor(page, typed) {
  await page.click('#editor .cm-content');
  await page.keyboard.type(typed);
}

async function rename(page, name) {
  await page.fill('#name', name);
  await page.press('#name', 'Tab');
}

test('text typed and then New is kept as a draft, which Open from storage lists and opens again', async () => {
  const game = await openAuthor();
  try {
    await typeInEditor(game.page, 'Sleep/30\n# mine');
    await game.page.click('#new');
    assert.equal(await text(game.page), '');
    assert.equal(await game.page.inputValue('#name'), 'new-2.lvl', 'the new stage takes a name of its own');
    assert.match(await message(game.page), /your changes to new\.lvl are kept as a draft in "Open from storage"/);
    const drafts = await game.page.$$eval('#stored optgroup[label^="Drafts"] option', (all) => all.map((o) => o.value));
    assert.deepEqual(drafts, ['new.lvl']);
    await game.page.selectOption('#stored', 'new.lvl');
    assert.equal(await text(game.page), 'Sleep/30\n# mine');
    assert.equal(await game.page.inputValue('#name'), 'new.lvl');
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

const long = Array.from({ length: 300 }, (_, i) => `Sleep/${i + 1}\n`).join('');

test('a file opened and edited comes back after a reload: the same stage, text, cursor line and view', async () => {
  const game = await openAuthor();
  try {
    await game.page.setInputFiles('#open-file', { name: 'long.lvl', mimeType: 'text/plain', buffer: Buffer.from(long) });
    await game.page.waitForFunction(() => window.vornakAuthor.stage.name === 'long.lvl');
    await game.page.evaluate(() => {
      const { view } = window.vornakAuthor;
      view.dispatch({ selection: { anchor: view.state.doc.line(200).to }, scrollIntoView: true });
      view.focus();
    });
    await game.page.keyboard.type(' # here');
    const before = await where(game.page);
    assert.ok(before.top > 100 && before.line === 200, JSON.stringify(before));
    await game.page.reload();
    await authorReady(game.page);
    assert.deepEqual(await where(game.page), before);
    assert.match(await text(game.page), /^Sleep\/200 # here$/m);
  } finally {
    await game.close();
  }
});

test('after Play the cursor\'s line is back with the keys in the editor, the stage waits for the player, and later edits win over the kept stage', async () => {
  const game = await openAuthor();
  try {
    await rename(game.page, 'played');
    await typeInEditor(game.page, 'Sleep/60\nSleep/60\nSleep/60\nSleep/600\n');
    await game.page.keyboard.press('ArrowUp');
    await game.page.keyboard.press('ArrowUp');
    await game.page.keyboard.press('Control+Enter');
    await game.page.waitForURL(/stage=played(&|$)/);
    await authorReady(game.page);
    const back = await where(game.page);
    assert.equal(back.line, 3);
    assert.ok(back.keys, 'the editor has the keys');
    await game.waitFrame(30);
    assert.ok((await game.shown()).every((l) => l.screen === 'waiting'), 'the stage waits for the player, as one from a line does');
    await game.page.keyboard.type('#');
    assert.equal(await text(game.page), 'Sleep/60\nSleep/60\n#Sleep/60\nSleep/600\n');
    await game.page.reload();
    await authorReady(game.page);
    assert.equal(await text(game.page), 'Sleep/60\nSleep/60\n#Sleep/60\nSleep/600\n', 'the draft, typed last');
    assert.match(await message(game.page), /^editing played\.lvl \(your draft, newer than the stage Play kept\)/);
  } finally {
    await game.close();
  }
});

test('Save writes the name with .lvl, says so, and the footer and title follow a rename', async () => {
  const game = await openAuthor();
  try {
    await typeInEditor(game.page, 'Sleep/30\n');
    for (const [typed, saved] of [['boss', 'boss.lvl'], ['wave.lvl', 'wave.lvl'], [' wave 3 ', 'wave 3.lvl']]) {
      await rename(game.page, typed);
      assert.equal(await game.page.inputValue('#name'), saved);
      assert.equal(await message(game.page), `editing ${saved}`);
      assert.ok((await game.page.title()).startsWith(saved), await game.page.title());
      const [download] = await Promise.all([game.page.waitForEvent('download'), game.page.click('#save')]);
      assert.equal(download.suggestedFilename(), saved);
      assert.equal(readFileSync(await download.path(), 'utf8'), 'Sleep/30\n');
      assert.equal(await message(game.page), `saved ${saved} to your downloads`);
    }
  } finally {
    await game.close();
  }
});

test('Ctrl+Enter plays with the game\'s canvas focused, and the game never sees its Enter', async () => {
  const game = await openAuthor();
  try {
    // A file whose name cannot be a stage's: Play refuses it, and the page stays.
    await game.page.setInputFiles('#open-file', { name: '.lvl', mimeType: 'text/plain', buffer: Buffer.from('Sleep/600\n') });
    await game.page.waitForFunction(() => window.vornakAuthor.stage.name === '.lvl');
    await game.page.focus('#canvas');
    const before = await game.frame();
    await game.page.keyboard.press('Control+Enter');
    await game.page.waitForFunction(() => /cannot be a stage's file name/.test(document.getElementById('message').textContent));
    await game.waitFrame(before + 20);
    const lines = (await game.shown()).filter((l) => l.frame > before);
    assert.ok(lines.every((l) => l.screen === 'title' && !l.keys.includes('ENTER')), 'the game saw no Enter');
    await rename(game.page, 'focused');
    await game.page.focus('#canvas');
    await game.page.keyboard.press('Control+Enter');
    await game.page.waitForURL(/stage=focused(&|$)/);
    await authorReady(game.page);
    assert.equal(await text(game.page), 'Sleep/600\n');
  } finally {
    await game.close();
  }
});

test('a finding clicked in the lint panel gives the editor the keys at its line', async () => {
  const game = await openAuthor();
  try {
    await typeInEditor(game.page, 'Bullet/300/0/10/0/3\nSleep/abc\nSleep/30\nSleep/xyz\n');
    // The answer on the whole text: one on a line half typed can have two findings too.
    await game.page.waitForFunction(() => window.vornakAuthor.answered() && window.vornakAuthor.shown().length === 2);
    await game.page.keyboard.press('Control+Shift+M');
    const entries = game.page.locator('.cm-panel-lint li');
    await entries.nth(1).waitFor();
    const said = await game.page.$$eval('.cm-panel-lint li .cm-diagnosticText', (all) => all.map((e) => e.textContent));
    assert.equal(said.length, 2);
    assert.ok(said.every((m, i) => m.startsWith(`line ${[2, 4][i]}: `) && /\[wait-unreadable\]$/.test(m)), said.join('\n'));
    await entries.nth(1).click();
    await game.page.keyboard.type('Q');
    assert.equal(await text(game.page), 'Bullet/300/0/10/0/3\nSleep/abc\nSleep/30\nSleep/Qxyz\n');
    assert.ok((await where(game.page)).keys);
  } finally {
    await game.close();
  }
});

// A link of 64 MiB of zeros, deflated: some 65 KB of fragment.
const bomb = `#link=bomb.lvl~${deflateSync(Buffer.alloc(64 * mebibyte)).toString('base64url')}`;

test('a link that inflates past the bound is refused in one line, and the page still checks a stage', async () => {
  const game = await openAuthor(`author.html${bomb}`);
  try {
    assert.equal(await message(game.page), 'this link carries more than 16 MiB, far more than a stage: nothing was loaded from it');
    assert.equal(await text(game.page), '');
    assert.deepEqual((await game.page.evaluate(() => window.Module.FS.readdir('/saved/stages'))).filter((n) => n.endsWith('.lvl')), []);
    const metrics = await game.page.context().newCDPSession(game.page);
    await metrics.send('Performance.enable');
    const heap = async () => (await metrics.send('Performance.getMetrics')).metrics.find((m) => m.name === 'JSHeapUsedSize').value;
    const heapBefore = await heap();
    const [ms, problem] = await game.page.evaluate(async (link) => {
      const started = performance.now();
      const { problem } = await window.vornakAuthor.linkStage(link);
      return [performance.now() - started, problem];
    }, bomb);
    assert.match(problem, /^this link carries more than 16 MiB/);
    console.log(`measure: a ${bomb.length}-character link of 64 MiB of zeros refused in ${ms.toFixed(0)} ms; ` +
      `JS heap ${(heapBefore / mebibyte).toFixed(1)} MiB before, ${((await heap()) / mebibyte).toFixed(1)} MiB after`);
    await typeInEditor(game.page, 'Sleep/abc');
    await game.page.waitForFunction(() => window.vornakAuthor.shown().some((d) => /wait-unreadable/.test(d.message)));
  } finally {
    await game.close();
  }
});

const large = { name: 'large.lvl', mimeType: 'text/plain', buffer: Buffer.alloc(16 * mebibyte + 1, 0x23) };

test('a stage or replay file over the bound is refused from its size in one line, on either page', async () => {
  for (const [address, picker] of [['author.html', '#open-file'], ['author.html', '#pick'], ['', '#pick']]) {
    const game = address ? await openAuthor(address) : await openGame(address);
    try {
      await game.waitFrame(1); // the page takes files once the game runs
      await game.page.setInputFiles(picker, large);
      await game.page.waitForFunction(() => document.getElementById('message').textContent.startsWith('large.lvl'));
      assert.equal(await message(game.page),
        'large.lvl is larger than 16 MiB, far more than a stage or a replay: it was not read', `${address} ${picker}`);
      const kept = await game.page.evaluate(() => window.Module.FS.readdir('/saved/stages'));
      assert.deepEqual(kept.filter((n) => n.endsWith('.lvl')), []);
    } finally {
      await game.close();
    }
  }
});

// Each key that ends a line, after a line that starts with space: the next line starts
// with none, since a leading space changes what a stage's line means.
const lineEnds = [
  { key: 'Enter', after: ' Bullet/300/0/10/0/3' },
  { key: 'Shift+Enter', after: '  Sleep/30' },
  { key: 'Enter', after: '\tDirect/400/-20/46/0/2' },
];

test('Enter after a line that starts with space starts the next line with none', async () => {
  const game = await openAuthor();
  try {
    for (const { key, after } of lineEnds) {
      await game.page.evaluate(() => window.vornakAuthor.open('ends.lvl', []));
      await typeInEditor(game.page, after);
      await game.page.keyboard.press(key);
      await game.page.keyboard.type('Sleep/60');
      assert.equal(await text(game.page), `${after}\nSleep/60`, key);
    }
  } finally {
    await game.close();
  }
});

test('a file that is not UTF-8 keeps every byte: a character beyond a byte is refused in words, one byte is written', async () => {
  const game = await openAuthor();
  try {
    const bytes = [0x23, 0x20, 0xff, 0x0a];
    await game.page.evaluate((b) => window.vornakAuthor.open('latin.lvl', b), bytes);
    assert.match(await message(game.page), /^editing latin\.lvl \(not UTF-8: each character is one byte of the file/);
    await game.page.click('#editor .cm-content');
    await game.page.keyboard.press('Control+End');
    await game.page.keyboard.type('é');
    await game.page.keyboard.type('€');
    assert.equal(await message(game.page), '\'€\' cannot be written in latin.lvl, which is not UTF-8: each character of it is one byte');
    assert.equal(await text(game.page), '# \u00ff\n\u00e9');
    const [download] = await Promise.all([game.page.waitForEvent('download'), game.page.click('#save')]);
    assert.deepEqual([...readFileSync(await download.path())], [...bytes, 0xe9]);
  } finally {
    await game.close();
  }
});

const linkOf = (name, bytes) => `#link=${encodeURIComponent(name)}~${deflateSync(bytes).toString('base64url')}`;
const drafts = (page) => page.$$eval('#stored optgroup[label^="Drafts"] option', (all) => all.map((o) => o.value));

// Links whose stage's name the page refuses as it stands: the stage opens under a
// name it takes, and the change is said.
const refusedNames = [
  { name: '../evil.lvl', opens: 'evil.lvl', said: /^'\.\.\/evil\.lvl' cannot be a stage's file name: the link's stage is kept as evil\.lvl$/ },
  { name: 'evil', opens: 'evil.lvl', said: /^evil is not a stage: a stage's file name ends in \.lvl: the link's stage is kept as evil\.lvl/ },
  { name: 'stage1.lvl', opens: 'stage1-2.lvl', said: /^stage1\.lvl is a stage that ships with the game: give yours another name: the link's stage is kept as stage1-2\.lvl/ },
];

test('a link whose name the page refuses opens its stage under a name it takes, says so, and keeps what is typed', async () => {
  for (const { name, opens, said } of refusedNames) {
    const game = await openAuthor(`author.html${linkOf(name, Buffer.from('Sleep/30\n'))}`);
    try {
      assert.equal(await game.page.inputValue('#name'), opens, name);
      assert.match(await message(game.page), said, name);
      await typeInEditor(game.page, '# mine\n');
      const typed = await text(game.page);
      assert.match(typed, /# mine\n/);
      await game.page.reload();
      await authorReady(game.page);
      assert.equal(await game.page.inputValue('#name'), opens, name);
      assert.equal(await text(game.page), typed, `${name}: what was typed is kept`);
    } finally {
      await game.close();
    }
  }
});

test('Copy link of a shipped stage gives a link that opens that stage', async () => {
  const maker = await openAuthor();
  let url;
  try {
    await maker.page.selectOption('#stored', 'stage1.lvl');
    url = await maker.page.evaluate(() => window.vornakAuthor.copyLink());
  } finally {
    await maker.close();
  }
  const taker = await openAuthor(`author.html${url.slice(url.indexOf('#'))}`);
  try {
    assert.equal(await taker.page.inputValue('#name'), 'stage1.lvl');
    assert.ok(await taker.page.evaluate(() => window.vornakAuthor.stage.shipped), 'the shipped stage, read only');
    assert.equal(await text(taker.page), readFileSync(new URL('../../stageData/stage1.lvl', import.meta.url), 'utf8'));
  } finally {
    await taker.close();
  }
});

// Text typed in the editor before the page is ready, on a page that then opens a new
// stage or a link's: kept, and where it went said.
const whileLoading = [
  { fragment: '', name: 'new.lvl', shows: 'Sleep/30\n' },
  { fragment: linkOf('linked.lvl', Buffer.from('Sleep/90\n')), name: 'linked.lvl', shows: 'Sleep/90\n',
    said: /what you typed while the page loaded is kept as new\.lvl, a draft in "Open from storage"/ },
];

test('what is typed while the page loads is kept, and where it went is said', async () => {
  for (const { fragment, name, shows, said } of whileLoading) {
    const game = await openGame('author.html');
    try {
      await authorReady(game.page);
      const address = game.page.url().replace(/#.*$/, '') + fragment;
      await game.page.evaluate(() => localStorage.clear());
      // The game's script is held back until the keys are typed: the editor takes keys
      // well before the game is ready, however fast the game loads.
      let typed;
      const typing = new Promise((done) => { typed = done; });
      await game.page.route('**/vornak.js', async (route) => {
        await typing;
        await route.continue();
      });
      await game.page.goto('about:blank');
      await game.page.goto(address, { waitUntil: 'commit' });
      await game.page.click('#editor .cm-content');
      await game.page.keyboard.type('Sleep/30\n');
      assert.equal(await game.page.evaluate(() => window.vornakAuthor.ready), false, 'typed before the page was ready');
      typed();
      await game.page.waitForFunction((n) => window.vornakAuthor?.ready && window.vornakAuthor.stage.name === n, name,
        { timeout: 60000, polling: 20 });
      assert.equal(await text(game.page), shows, name);
      if (said) {
        assert.match(await message(game.page), said);
        await game.page.selectOption('#stored', 'new.lvl');
        assert.equal(await text(game.page), 'Sleep/30\n');
      }
    } finally {
      await game.close();
    }
  }
});

test('a link or #open= given to a tab already on the page is followed, and the text left stays a draft', async () => {
  const game = await openAuthor();
  try {
    await typeInEditor(game.page, '# mine\n');
    const base = game.page.url().replace(/#.*$/, '');
    await game.page.goto(`${base}${linkOf('second.lvl', Buffer.from('Sleep/45\n'))}`);
    await game.page.waitForFunction(() => window.vornakAuthor?.ready && window.vornakAuthor.stage.name === 'second.lvl',
      null, { timeout: 60000, polling: 20 });
    assert.equal(await text(game.page), 'Sleep/45\n');
    assert.match(await message(game.page), /your changes to new\.lvl are kept as a draft in "Open from storage"/);
    assert.deepEqual(await drafts(game.page), ['new.lvl']);
    await game.page.goto(`${base}#open=new.lvl`);
    await game.page.waitForFunction(() => window.vornakAuthor.stage.name === 'new.lvl', null, { polling: 20 });
    assert.equal(await text(game.page), '# mine\n');
  } finally {
    await game.close();
  }
});

test('New gives the editor the keys, and a rename shows in the summary line at once', async () => {
  const game = await openAuthor();
  try {
    await game.page.click('#new');
    await game.page.keyboard.type('Sleep/30\n');
    assert.equal(await text(game.page), 'Sleep/30\n', 'typed straight after New');
    await game.page.waitForFunction(() => document.getElementById('summary').textContent.startsWith('new-2.lvl: '));
    await rename(game.page, 'renamed');
    await game.page.waitForFunction(() => document.getElementById('summary').textContent.startsWith('renamed.lvl: '),
      null, { polling: 20, timeout: 10000 });
  } finally {
    await game.close();
  }
});

test('Open from storage lists the examples and your stages in order of their names', async () => {
  const game = await openAuthor();
  try {
    await game.page.evaluate(async () => {
      for (const name of ['zeta.lvl', 'alpha.lvl']) window.Module.FS.writeFile(`/saved/stages/${name}`, 'Sleep/30\n');
      window.vornakAuthor.open('list.lvl', []);
    });
    for (const group of ['Examples', 'Your stages']) {
      const listed = await game.page.$$eval(`#stored optgroup[label^="${group}"] option`, (all) => all.map((o) => o.value));
      assert.ok(listed.length > 1, group);
      assert.deepEqual(listed, [...listed].sort(), group);
    }
  } finally {
    await game.close();
  }
});
