// The author's page's keys while the game plays a stage that is slow to draw: each
// key typed into the editor reaches the editor's listener at once, however long the
// browser takes to draw the game's frames (in software, hundreds of milliseconds each
// when the game drew them on the page's own thread; the game draws in its worker).
//   node --test author_keys_test.mjs   (VORNAK_WEB_BUILD set)
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { authorReady, openAuthor, scratch, test } from './pageLib.mjs';

// 600 still bullets over the upper field, two read a frame: all in by frame 300.
const bullets = 600;
function heavyStage() {
  const lines = [];
  for (let i = 0; i < bullets; i++) lines.push(`Bullet/${(i * 37) % 780 + 10}/${(i * 53) % 560 + 20}/40/0/0`);
  return `${lines.join('\n')}\nSleep/100000\n`;
}

// A key held up by a frame waited as long as the frame took to draw (270 ms and more
// here, most keys 500 to 900); one that did not waits a few milliseconds, tens on a
// busy machine. The middle key is held to it, so that one key met by a pause of the
// browser's own on a loaded machine is no failure.
const longestWait = 250;

test('a key typed into the editor while the game plays waits on none of its frames', async () => {
  const dir = scratch();
  writeFileSync(join(dir, 'heavy.lvl'), heavyStage());
  const game = await openAuthor();
  try {
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', join(dir, 'heavy.lvl'))]);
    await authorReady(game.page);
    await game.page.goto(game.page.url().replace(/\?.*$/, '') + '?stage=heavy&frame-log');
    await authorReady(game.page);
    await game.waitFrame(bullets / 2);
    await game.page.evaluate(() => {
      window.keyWaits = [];
      window.vornakAuthor.view.contentDOM.addEventListener('keydown', (event) =>
        window.keyWaits.push(performance.now() - event.timeStamp));
    });
    // One key at each frame the game draws, so that the keys meet frames being drawn.
    const typed = 'Sleep/30';
    const first = await game.frame();
    for (const key of typed) {
      await game.page.keyboard.type(key);
      await game.waitFrame((await game.frame()) + 1);
    }
    const waits = await game.page.evaluate(() => window.keyWaits);
    const sorted = [...waits].sort((a, b) => a - b);
    console.log(`measure: ${waits.length} keys over ${(await game.frame()) - first} frames, waits median ` +
      `${sorted[sorted.length >> 1].toFixed(1)} ms, slowest ${sorted.at(-1).toFixed(1)} ms`);
    assert.equal(waits.length, typed.length, 'every key reached the editor');
    assert.ok(sorted[sorted.length >> 1] < longestWait,
      `the keys waited ${longestWait} ms and more (${waits.map((w) => w.toFixed(0))})`);
    assert.ok((await game.page.evaluate(() => window.vornakAuthor.view.state.doc.line(1).text)).startsWith(typed));
    assert.ok((await game.shown()).filter((l) => l.frame > first).every((l) => l.screen === 'stage'), 'the stage played on');
    assert.deepEqual(game.problems, [], 'no error in the console');
  } finally {
    await game.close();
  }
});
