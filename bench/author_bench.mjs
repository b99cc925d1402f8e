// author_bench.mjs: the author's page's figures. The time from an edit of a 3,000-line
// stage to its diagnostics shown in the editor (the language server in wasm in its
// worker, the trip there and back, and the editor's drawing); the length of a link to each shipped stage; and the size of
// what the page loads for the editor (the bundle and the checker). Prints its
// figures; sets no bar.
//   node bench/author_bench.mjs   (after make web)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { openGame } from '../tests/web/pageLib.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
process.env.VORNAK_WEB_BUILD ??= join(root, 'build-web');
const build = process.env.VORNAK_WEB_BUILD;

// 3,000 lines of waits, bullets and enemies, as a long stage has them.
function longStage() {
  const lines = [];
  for (let i = 0; lines.length < 3000; i++) {
    lines.push(`# wave ${i}`, `Bullet/${(i * 37) % 700 + 50}/-20/10/0/3`, `Direct/${(i * 53) % 600 + 100}/-20/46/0/2`);
    lines.push(`Bullet/${(i * 91) % 700 + 50}/-20/12/0.5/2.5`, 'Sleep/40');
  }
  return `${lines.join('\n')}\n`;
}

// In the page: the milliseconds from an edit (a mistake typed into line 1,500, then
// mended) to the editor showing its diagnostic (and then none), ROUNDS times.
async function editToDiagnostics(page, rounds) {
  return page.evaluate(async (rounds) => {
    const { view, shown } = window.vornakAuthor;
    const at = view.state.doc.line(1500).from;
    const times = [];
    // Looked for at each frame the browser draws, when the author would see them (a
    // timer would wait behind the game's frames).
    const waitFor = (check) => new Promise((done) => {
      const look = () => (check() ? done() : requestAnimationFrame(look));
      look();
    });
    for (let i = 0; i < rounds; i++) {
      let start = performance.now();
      view.dispatch({ changes: { from: at, insert: 'Sleep/x\n' } });
      (times.dispatch ??= []).push(performance.now() - start);
      await waitFor(() => shown().some((d) => d.line === 1500));
      times.push(performance.now() - start);
      (times.untilCheck ??= []).push(window.vornakAuthor.stage.checkedAt - start);
      start = performance.now();
      view.dispatch({ changes: { from: at, to: at + 8 } });
      await waitFor(() => !shown().some((d) => d.line === 1500));
      times.push(performance.now() - start);
    }
    window.vornakAuthor.view.dispatch({ changes: { from: at, insert: 'Sleep/x\n' } });
    await waitFor(() => shown().some((d) => d.line === 1500));
    times.check = window.vornakAuthor.stage.checkMs;
    return { times: times.sort((a, b) => a - b), check: window.vornakAuthor.stage.checkMs, untilCheck: times.untilCheck, dispatch: times.dispatch };
  }, rounds);
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

const game = await openGame('author.html');
try {
  await game.page.waitForFunction(() => window.vornakAuthor?.ready, null, { timeout: 60000 });
  const text = longStage();
  await game.page.evaluate((t) => window.vornakAuthor.open('long.lvl', new TextEncoder().encode(t)), text);
  await game.page.waitForFunction(() => window.vornakAuthor.stage.reply, null, { timeout: 60000 });
  const { times, check, untilCheck, dispatch } = await editToDiagnostics(game.page, 10);
  const mean = (list) => (list.reduce((a, b) => a + b, 0) / list.length).toFixed(1);
  console.log(`  of which: the edit's own update ${mean(dispatch)} ms, from the edit to the server's answer shown` +
    ` ${mean(untilCheck)} ms (the server in its own worker)`);
  console.log(`the summary's check of one edit, on the game's thread: ${check.toFixed(1)} ms`);
  const median = times[Math.floor(times.length / 2)];
  console.log(`edit to diagnostics on a ${text.split('\n').length - 1}-line stage: median ${median.toFixed(1)} ms,` +
    ` slowest ${times.at(-1).toFixed(1)} ms (${times.length} edits)`);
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
// The editor alone: the same edits with the game kept from loading.
const alone = await openGame('author.html');
try {
  await alone.page.route('**/vornak.js', (route) => route.abort());
  await alone.page.reload();
  await alone.page.waitForFunction(() => window.vornakAuthor, null, { timeout: 60000 });
  await alone.page.evaluate((t) => window.vornakAuthor.open('long.lvl', new TextEncoder().encode(t)), longStage());
  await alone.page.waitForFunction(() => window.vornakAuthor.stage.reply, null, { timeout: 60000 });
  const { times } = await editToDiagnostics(alone.page, 10);
  console.log(`the same with the game not running: median ${times[Math.floor(times.length / 2)].toFixed(1)} ms,` +
    ` slowest ${times.at(-1).toFixed(1)} ms`);
} finally {
  await alone.close();
}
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
