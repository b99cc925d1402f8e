// web_bench.mjs: the page's figures. The time from opening the page to the title
// drawn; and the cost of one step in the page with 1,000 and 4,000 live bullets
// (still ones, spread over the upper field), against the native headless runner's
// step on the same stage, as a ratio. Prints its figures; sets no bar.
//   node bench/web_bench.mjs   (after make build and make web)
import { execFileSync } from 'node:child_process';
import { mkdirSync, symlinkSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { openGame, scratch } from '../tests/web/pageLib.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
process.env.VORNAK_WEB_BUILD ??= join(root, 'build-web');
const native = join(root, 'build', 'vornak-headless');
const measured = 600;

function stage(bullets) {
  const lines = ['# still bullets, two read a frame'];
  for (let i = 0; i < bullets; i++) lines.push(`Bullet/${(i * 37) % 780 + 10}/${(i * 53) % 560 + 20}/6/0/0`);
  return `${lines.join('\n')}\n`;
}

// Native: the frames after the skip forward, by the difference of two runs.
function nativeStepMs(dir, name, from) {
  const time = (frames) => {
    const start = process.hrtime.bigint();
    execFileSync(native, ['--stage', name, '--from', from, '--frames', String(frames)], { cwd: dir });
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  time(measured);
  return (time(measured * 4) - time(measured)) / (measured * 3);
}

async function pageStepMs(file, name, from) {
  const game = await openGame();
  try {
    await game.waitFrame(5);
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', file)]);
    await game.page.goto(game.page.url().replace(/\?.*$/, '') + `?stage=${name}&from=${from}&frame-log`);
    // The game's frames are its worker's (web/game/worker.js): timed there.
    await game.waitFrame(0);
    const worker = game.page.workers().find((w) => w.url().endsWith('/gameWorker.js'));
    await worker.evaluate(() => {
      const raf = self.requestAnimationFrame;
      self.benchCost = 0;
      self.requestAnimationFrame = (callback) => raf((t) => {
        const start = performance.now();
        callback(t);
        self.benchCost += performance.now() - start;
      });
    });
    await game.waitFrame(60);
    const read = () => worker.evaluate(() => [self.benchCost, self.Module._vornakStepsTaken()]);
    const [cost0, steps0] = await read();
    await game.waitFrame((await game.frame()) + measured);
    const [cost1, steps1] = await read();
    return (cost1 - cost0) / (steps1 - steps0);
  } finally {
    await game.close();
  }
}

async function timeToTitle() {
  const opened = Date.now();
  const game = await openGame();
  try {
    await game.waitFrame(0);
    return Date.now() - opened;
  } finally {
    await game.close();
  }
}

console.log(`page opened to the title drawn: ${await timeToTitle()} ms (a new browser each time)`);
for (const bullets of [1000, 4000]) {
  const dir = scratch();
  const name = `bench-${bullets}`;
  mkdirSync(join(dir, 'stageData'));
  writeFileSync(join(dir, 'stageData', `${name}.lvl`), stage(bullets));
  symlinkSync(join(root, 'resources'), join(dir, 'resources'));
  const from = String(Math.ceil(bullets / 2 / 60) + 2);
  const nativeMs = nativeStepMs(dir, name, from);
  const pageMs = await pageStepMs(join(dir, 'stageData', `${name}.lvl`), name, from);
  console.log(`${bullets} bullets: a step takes ${pageMs.toFixed(3)} ms in the page, ${nativeMs.toFixed(3)} ms native headless: ${(pageMs / nativeMs).toFixed(1)} times`);
}
