// author_bench.mjs: the author's page's figures. Real keys typed in the middle of
// stage3-finale and of a stage of 200,000 lines, each timed from its key event to the
// frame in which the page draws what it says of the new text: the findings and the
// colours (one answer of the language server, in wasm in its worker), and the cursor
// line's time; with the game's loop paused and with the game playing a stage; and,
// beneath them, the frame that draws the key's own character. Then
// the length of a link to each shipped stage, and the size of what the page loads
// for the editor (the bundle and the checker). Prints its figures; sets no bar.
//   node bench/author_bench.mjs   (after make web)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { openGame } from '../tests/web/pageLib.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
process.env.VORNAK_WEB_BUILD ??= join(root, 'build-web');
const build = process.env.VORNAK_WEB_BUILD;
const finale = readFileSync(join(root, 'stageData', 'stage3-finale.lvl'), 'utf8');

// stage3-finale over and over to 200,000 lines, a wait of one between copies where its
// units add up to an odd number, so that each copy's pairs stay in their frames.
function longStage() {
  const lines = finale.replace(/\n$/, '').split('\n');
  const units = lines.reduce((sum, line) => sum + (/^Sleep\/(\d+)/.exec(line)?.[1] ?? 0) * 1, 0);
  const copy = units % 2 === 1 ? [...lines, 'Sleep/1'] : lines;
  const out = [];
  while (out.length < 200000) out.push(...copy);
  return `${out.slice(0, 200000).join('\n')}\n`;
}

// In the page: from the next key on, the time of its key event, and of the first frame
// in which the server's answer on the text as it is now is shown (findings and
// colours), and in which the cursor line's time has been written since the key.
function watchNextKey(page) {
  return page.evaluate(() => {
    const where = document.getElementById('where');
    // The frame that draws the key's own change is the floor under the others.
    const before = window.vornakAuthor.view.state.doc;
    const watch = { key: null, written: null, findings: null, where: null, typed: null };
    window.benchWatch = watch;
    window.benchWhere ??= new MutationObserver(() => {
      window.benchWatch.written = performance.now();
    });
    window.benchWhere.observe(where, { childList: true, characterData: true, subtree: true });
    // On the document: the game's page gates the window's key listeners to its canvas.
    document.addEventListener('keydown', (event) => {
      watch.key = event.timeStamp;
    }, { capture: true, once: true });
    watch.done = new Promise((done) => {
      const look = (now) => {
        if (watch.key !== null) {
          if (watch.typed === null && window.vornakAuthor.view.state.doc !== before) watch.typed = now - watch.key;
          if (watch.findings === null && window.vornakAuthor.answered()) watch.findings = now - watch.key;
          if (watch.where === null && watch.written !== null && watch.written >= watch.key) watch.where = now - watch.key;
          if (watch.findings !== null && watch.where !== null) return done();
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
  });
}

// KEYS pressed one at a time, each on the page's cursor at AT(view) (set before it,
// no key itself), each waited for: the milliseconds to its findings and to its time.
async function typeAndTime(page, keys) {
  const times = { findings: [], where: [], typed: [] };
  for (const [at, key] of keys) {
    await page.evaluate((at) => {
      const { view } = window.vornakAuthor;
      const line = view.state.doc.line(at.line);
      view.dispatch({ selection: { anchor: at.end ? line.to : line.from }, scrollIntoView: true });
      view.focus();
    }, at);
    await page.waitForFunction(() => window.vornakAuthor.answered(), null, { timeout: 120000, polling: 'raf' });
    await watchNextKey(page);
    await page.keyboard.press(key);
    const one = await page.evaluate(async () => {
      await window.benchWatch.done;
      const { findings, where, typed } = window.benchWatch;
      return { findings, where, typed };
    });
    times.findings.push(one.findings);
    times.where.push(one.where);
    times.typed.push(one.typed);
  }
  return times;
}

// ROUNDS of four keys about the middle of the text: a digit typed at the end of a
// wait, which moves the time of every later line, and taken out again; a letter typed
// before a spawn line's type, which makes it another type, and taken out again.
function middleKeys(text, rounds) {
  const lines = text.split('\n');
  const middle = Math.floor(lines.length / 2);
  const after = (pattern) => middle + lines.slice(middle).findIndex((l) => pattern.test(l)) + 1;
  const wait = after(/^Sleep\/\d+$/), spawn = after(/^Bullet\//);
  const keys = [];
  for (let i = 0; i < rounds; i++) {
    keys.push([{ line: wait, end: true }, '0'], [{ line: wait, end: true }, 'Backspace']);
    keys.push([{ line: spawn, end: false }, 'x'], [{ line: spawn, end: false }, 'Delete']);
  }
  return keys;
}

const figure = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  return `median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, slowest ${sorted.at(-1).toFixed(1)} ms`;
};

// The page at ADDRESS with TEXT in its editor (as a stage of the author's, not a
// shipped one); PAUSED stops the game's loop first, in the game's worker.
async function keysOnPage(address, name, text, rounds, paused) {
  const game = await openGame(address);
  try {
    await game.page.waitForFunction(() => window.vornakAuthor?.ready, null, { timeout: 60000 });
    if (paused) {
      const worker = game.page.workers().find((w) => w.url().endsWith('/gameWorker.js'));
      await worker.evaluate(() => self.Module.pauseMainLoop());
    }
    await game.page.evaluate(([n, t]) => window.vornakAuthor.open(n, new TextEncoder().encode(t)), [name, text]);
    const times = await typeAndTime(game.page, middleKeys(text, rounds));
    const screen = (await game.shown()).at(-1)?.screen;
    const how = paused ? 'the game paused' : `the game playing (on its ${screen} screen at the end)`;
    const lines = text.split('\n').length - 1;
    console.log(`${lines} lines, ${how}, ${times.findings.length} keys: findings and colours ${figure(times.findings)};` +
      ` the cursor line's time ${figure(times.where)}; the key's own character ${figure(times.typed)}`);
  } finally {
    await game.close();
  }
}

await keysOnPage('author.html', 'finale.lvl', finale, 10, true);
await keysOnPage('author.html?stage=stage3-finale', 'finale.lvl', finale, 10, false);
const long = longStage();
await keysOnPage('author.html', 'long.lvl', long, 2, true);
await keysOnPage('author.html?stage=stage3-finale', 'long.lvl', long, 2, false);

const game = await openGame('author.html');
try {
  await game.page.waitForFunction(() => window.vornakAuthor?.ready, null, { timeout: 60000 });
  for (const name of readdirSync(join(root, 'stageData')).filter((n) => n.endsWith('.lvl')).sort()) {
    const bytes = readFileSync(join(root, 'stageData', name));
    await game.page.evaluate(([n, b]) => window.vornakAuthor.open(n, b), [name, Array.from(bytes)]);
    const url = await game.page.evaluate(() => window.vornakAuthor.copyLink());
    const fragment = url.length - url.indexOf('#');
    console.log(`link to ${name} (${bytes.length} bytes): ${fragment} characters of fragment, ${url.length} with the page's address`);
  }
} finally {
  await game.close();
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
for (const file of ['author.js', 'checker.js', 'checker.wasm']) {
  const bytes = readFileSync(join(build, file));
  console.log(`${file}: ${kib(statSync(join(build, file)).size)}, ${kib(gzipSync(bytes).length)} gzipped`);
}

// A key's wait for the page's first listener (from the key's own time stamp) while the
// game plays stage1 and the keys are the editor's: the game draws in its worker, and a
// frame the browser is slow to draw holds up no key. One key at each frame shown; the
// first key apart (the page's first handling of a key).
async function keyWaitWhilePlaying(keys) {
  const game = await openGame('author.html?stage=stage1');
  try {
    await game.page.addInitScript(() => {
      window.keyWaits = [];
      window.addEventListener('keydown', (event) => window.keyWaits.push(performance.now() - event.timeStamp), true);
    });
    await game.page.reload();
    await game.page.waitForFunction(() => window.vornakAuthor?.ready, null, { timeout: 60000 });
    await game.screenAt('stage');
    for (let i = 0; i < keys; i++) {
      await game.page.keyboard.type(i % 2 ? 'a' : 'b');
      await game.waitFrame((await game.frame()) + 1);
    }
    const [first, ...rest] = await game.page.evaluate(() => window.keyWaits);
    const waits = rest.sort((a, b) => a - b);
    console.log(`a key's wait for its first listener with stage1 playing: median` +
      ` ${waits[waits.length >> 1].toFixed(1)} ms, slowest ${waits.at(-1).toFixed(1)} ms (${waits.length} keys),` +
      ` the first key ${first.toFixed(1)} ms`);
  } finally {
    await game.close();
  }
}

await keyWaitWhilePlaying(40);
