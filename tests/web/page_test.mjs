// The game's page in Debian's Chromium, headless: it loads clean and lists the shipped
// stages, keys play it and only while it has the focus, its sound starts on the first
// key, stages added are kept, the address starts where it says, a picture of a frame
// equals vornak-picture's drawing of the same frame, a run leaves a replay that the
// native runner verifies, and the game takes 60 steps a second.
//   node --test page_test.mjs   (VORNAK_WEB_BUILD, VORNAK_HEADLESS, VORNAK_PICTURE set)
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brightness, headless, openGame, picture, run, sameShare, scratch, test } from './pageLib.mjs';

// A stage that ends the run at once: a bullet straight down onto the ship's start.
const killer = 'Bullet/400/700/20/0/12\n';

test('the page loads clean, lists the shipped stages, and the keys play it', async () => {
  const game = await openGame();
  const dir = scratch();
  try {
    await game.waitFrame(30);
    const title = await game.saveScreenshot(dir, 'title');
    // Three shipped stages: the first in red, the next two in near-white below it.
    const row = (y) => brightness(join(dir, 'title.png'), 10, y, 130, 16);
    assert.ok(row(130) > 0.03 && row(150) > 0.03 && row(170) > 0.03, `three stages listed (${[130, 150, 170].map(row)})`);
    assert.ok(row(190) < 0.005, 'and no fourth');
    const picked = await game.tap('Z');
    await game.screenAt('stage');
    await game.waitFrame(picked + 30);
    await game.saveScreenshot(dir, 'start');
    await game.hold('LEFT');
    await game.waitFrame((await game.frame()) + 40);
    await game.saveScreenshot(dir, 'moved');
    await game.release('LEFT');
    const ship = (name) => brightness(join(dir, `${name}.png`), 368, 752, 64, 96);
    assert.ok(ship('start') > 0.1, `the ship drawn at its start (${ship('start')})`);
    assert.ok(ship('moved') < ship('start') / 3, 'Left moves the ship away');
    assert.ok(brightness(join(dir, 'moved.png'), 0, 752, 360, 96) > 0.01, 'to the left');
    assert.ok(title < picked);
    assert.deepEqual(game.problems, [], 'no error in the console');
  } finally {
    await game.close();
  }
});

test('keys typed into a field of the page never reach the game', async () => {
  const game = await openGame();
  try {
    await game.waitFrame(10);
    await game.page.evaluate(() => {
      const field = document.createElement('input');
      field.id = 'field-of-the-page';
      document.body.prepend(field);
      field.focus();
    });
    const before = await game.frame();
    await game.page.keyboard.type('zzz');
    await game.page.keyboard.press('Backspace');
    await game.waitFrame(before + 30);
    assert.equal(await game.page.inputValue('#field-of-the-page'), 'zz', 'the field took the keys');
    const lines = (await game.shown()).filter((l) => l.frame > before);
    assert.ok(lines.every((l) => l.screen === 'title' && !l.keys.includes('Z')), 'the game saw none of them');
    assert.ok(lines.every((l) => l.keys.includes('UNFOCUSED')), 'the game knows it has not the focus');
  } finally {
    await game.close();
  }
});

test('the sound runs from the first key, and M mutes it', async () => {
  const game = await openGame();
  try {
    await game.waitFrame(10);
    await game.tap('DOWN');
    const running = () => window.vornak.soundStates().includes('running');
    await game.page.waitForFunction(running, null, { timeout: 60000, polling: 20 });
    const muted = await game.tap('M');
    await game.until('the device closed', (_, log) => log.includes(' CloseAudioDevice ') || undefined);
    await game.tap('M');
    await game.until('the device opened again', (_, log) =>
      log.split('\n').some((l) => Number(l.split(' ')[0]) > muted && l.includes(' InitAudioDevice ready')) || undefined);
    await game.page.waitForFunction(running, null, { timeout: 60000, polling: 20 });
  } finally {
    await game.close();
  }
});

// The game's worker writes its sound and the page plays it: the buffers the page
// starts, with the loudest sample of each, as the page's audio context is given them.
test('the shots the game sounds are played by the page, and a muted game writes none', async () => {
  const game = await openGame();
  try {
    await game.page.addInitScript(() => {
      window.played = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        window.played.push(this.buffer.getChannelData(0).reduce((most, v) => Math.max(most, Math.abs(v)), 0));
        return start.apply(this, args);
      };
    });
    await game.page.reload();
    await game.waitFrame(10);
    await game.tap('Z');
    await game.screenAt('stage');
    const loud = () => game.page.evaluate(() => window.played.filter((peak) => peak > 0.01).length);
    await game.hold('Z');
    await game.until('a shot sounded', (_, log) => / PlaySound shoot open$/m.test(log) || undefined);
    await game.poll('a shot played by the page', async () => (await loud()) > 0);
    await game.release('Z');
    await game.tap('M');
    await game.until('the device closed', (_, log) => log.includes(' CloseAudioDevice ') || undefined);
    const playedBefore = await game.page.evaluate(() => window.played.length);
    await game.hold('Z');
    await game.waitFrame((await game.frame()) + 60);
    assert.equal(await game.page.evaluate(() => window.played.length), playedBefore, 'nothing played while muted');
  } finally {
    await game.close();
  }
});

// The pointer over the canvas reaches the game in its worker at the place of the
// playfield it is over: with F1, the strip above the bottom of the playfield names the
// stage's line of the bullet under it, and changes when the pointer leaves it.
test('with F1, the pointer on a bullet names its line of the stage', async () => {
  const dir = scratch();
  writeFileSync(join(dir, 'zz-still.lvl'), '# one still bullet\nBullet/600/300/30/0/0\nSleep/100000\n');
  const game = await openGame();
  try {
    await game.waitFrame(10);
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', join(dir, 'zz-still.lvl'))]);
    await game.page.goto(game.page.url().replace(/\?.*$/, '') + '?stage=zz-still&frame-log');
    await game.screenAt('stage');
    await game.page.focus('#canvas');
    await game.tap('F1');
    // Chromium hands a pointer's move to the page at its next rendering step, which a
    // busy machine can hold back past the game's frames: each picture waits until the
    // page has seen the move, and so has sent it on to the game. What the game says
    // grows the lines under the canvas, which can move it: a picture counts only when
    // the canvas stood where it was from the move to the picture.
    await game.page.evaluate(() => window.addEventListener('mousemove', (e) => { window.lastMove = [e.clientX, e.clientY]; }));
    const canvasBox = async () => {
      await game.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      return JSON.stringify(await game.page.locator('#canvas').boundingBox());
    };
    const pointAt = (x, y, name) => game.poll(`the canvas standing still from the move to the picture ${name}`, async () => {
      const before = await canvasBox();
      const box = JSON.parse(before);
      const at = [box.x + (x * box.width) / 800, box.y + (y * box.height) / 960];
      await game.page.mouse.move(...at);
      await game.page.waitForFunction(([px, py]) => window.lastMove && Math.abs(window.lastMove[0] - px) <= 1 &&
        Math.abs(window.lastMove[1] - py) <= 1, at, { timeout: 60000, polling: 20 });
      await game.waitFrame((await game.frame()) + 2);
      await game.saveScreenshot(dir, name);
      return (await canvasBox()) === before;
    });
    await pointAt(600, 300, 'on');
    await pointAt(200, 300, 'off');
    await pointAt(602, 302, 'on again');
    // The strip's text, white over a darkened playfield: the bright pixels of its first
    // 330 (the scrolling background shows dimly through it, a pixel or two of it bright).
    const text = (name) => {
      const out = join(dir, `${name} text.png`);
      run('convert', [`${join(dir, `${name}.png`)}[330x20+0+896]`, '-colorspace', 'gray', '-threshold', '60%', out]);
      return out;
    };
    const strip = (a, b) => Number(run('compare', ['-metric', 'AE', text(a), text(b), 'null:']).stderr.trim().split(' ')[0]);
    assert.ok(strip('on', 'off') > 300, `the strip changes off the bullet (${strip('on', 'off')} pixels)`);
    assert.ok(strip('on', 'on again') < 20, `and names the bullet again on it (${strip('on', 'on again')} pixels apart)`);
  } finally {
    await game.close();
  }
});

// The page's pads reach the game in its worker: a stand-in pad that the browser's own
// list gives (no pad is plugged in here), announced as the browser announces one.
test('a pad plugged in: its bottom face button confirms and fires as Z does', async () => {
  const game = await openGame();
  try {
    await game.page.addInitScript(() => {
      window.padPressed = false;
      const button = (pressed) => ({ pressed, touched: pressed, value: pressed ? 1 : 0 });
      navigator.getGamepads = () => [{ id: 'a stand-in pad', index: 0, connected: true, mapping: 'standard',
        timestamp: performance.now(), axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, (_, i) => button(i === 0 && window.padPressed)) }];
    });
    await game.page.reload();
    await game.waitFrame(10);
    await game.page.evaluate(() => window.dispatchEvent(Object.assign(new Event('gamepadconnected'),
      { gamepad: navigator.getGamepads()[0] })));
    const before = await game.frame();
    await game.page.evaluate(() => { window.padPressed = true; });
    const pressed = await game.until('the pad\'s button held', (lines) => lines.find((l) => l.frame > before && l.keys.includes('Z'))?.frame);
    await game.screenAt('stage');
    await game.until('a shot fired', (_, log) => / PlaySound shoot open$/m.test(log) || undefined);
    await game.page.evaluate(() => { window.padPressed = false; });
    await game.until('the pad\'s button let go', (lines) => lines.find((l) => l.frame > pressed && !l.keys.includes('Z')));
  } finally {
    await game.close();
  }
});

test('a stage added to the page is listed, plays, and is still there after a reload', async () => {
  const game = await openGame();
  const dir = scratch();
  try {
    await game.waitFrame(10);
    writeFileSync(join(dir, 'zz-mine.lvl'), killer);
    writeFileSync(join(dir, 'stage1.lvl'), killer);
    // A stage of a shipped stage's name is refused, with a word, and nothing is kept.
    await game.page.setInputFiles('#pick', join(dir, 'stage1.lvl'));
    await game.page.waitForFunction(() => /ships with the game/.test(document.getElementById('message').textContent));
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', join(dir, 'zz-mine.lvl'))]);
    for (let visit = 0; visit < 2; visit++) {
      if (visit > 0) await game.page.reload();
      await game.waitFrame(10);
      // The fourth entry of the title: the three shipped stages come first.
      for (let i = 0; i < 3; i++) await game.tap('DOWN');
      await game.tap('Z');
      await game.screenAt('death');
    }
    // A stage kept already may be added again, as a new version of itself.
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', join(dir, 'zz-mine.lvl'))]);
    await game.waitFrame(10);
    const stored = await game.page.evaluate(() => window.Module.FS.readdir('/saved/stages'));
    assert.ok(stored.includes('zz-mine.lvl') && !stored.includes('stage1.lvl'), stored.join(' '));
  } finally {
    await game.close();
  }
});

test('the address starts a stage at a moment, and a picture of a frame is the tool\'s', async () => {
  const game = await openGame('?stage=stage1&from=0:20');
  const dir = scratch();
  try {
    const lines = await game.until('the first frame', (l) => l.length > 0 && l);
    assert.equal(lines[0].screen, 'waiting', 'the first frame shown waits on the moment');
    const first = await game.startWaitingRun();
    await game.waitFrame(first + 40);
    const frame = await game.saveScreenshot(dir, 'page') - first;
    writeFileSync(join(dir, 'page.keys'), await game.keyScript(first));
    const options = { cwd: process.env.VORNAK_SOURCE_DIR };
    // The page keeps its runs as replays and its records beside them (its replays/ is
    // always there), and so does the runner here: in a folder with a replays/ of its
    // own, a death screen has the same figures and the same new best.
    const folder = scratch();
    run('mkdir', ['-p', join(folder, 'replays')]);
    for (const shared of ['stageData', 'resources']) run('ln', ['-s', join(process.env.VORNAK_SOURCE_DIR, shared), join(folder, shared)]);
    const runner = run(headless, ['--stage', 'stage1', '--from', '0:20', '--frames', String(frame + 1), '--record',
      '--keys', join(dir, 'page.keys'), '--trace', join(dir, 'page.trace')], { cwd: folder });
    assert.equal(runner.status, 0, runner.stderr);
    const drawn = run(picture, [join(dir, 'page.trace'), '--frame', String(frame), join(dir, 'tool.png')], options);
    assert.equal(drawn.status, 0, drawn.stderr);
    for (const name of ['page', 'tool']) run('convert', [join(dir, `${name}.png`), '-alpha', 'off', '-depth', '8', `PNG24:${join(dir, `${name}.png`)}`]);
    const share = sameShare(join(dir, 'page.png'), join(dir, 'tool.png'));
    console.log(`measure: frame ${frame} of stage1 from 0:20: ${share.toFixed(3)}% of pixels within 3% of the tool's`);
    assert.ok(share >= 99.5, `${share}% of the pixels match`);
  } finally {
    await game.close();
  }
});

// Every aimed shot of the skipped time converges on the ship's start: the run waits
// for the player, and its first second after that cannot end it.
test('a practice start can be played: it waits with no key held, then gives a second of grace', async () => {
  const game = await openGame('?stage=stage1&from=1:30');
  try {
    const waiting = await game.screenAt('waiting');
    await game.waitFrame(waiting + 120);
    const held = await game.shown();
    assert.deepEqual([...new Set(held.map((l) => l.screen))], ['waiting'], 'two seconds with no key: still waiting');
    const first = await game.startWaitingRun('Z');
    const lines = await game.until('a second of the run', (l) => l.at(-1)?.frame >= first + 60 && l);
    const early = lines.filter((l) => l.frame >= first && l.frame < first + 60);
    assert.deepEqual([...new Set(early.map((l) => l.screen))], ['stage'], 'the grace\'s second is not ended');
    const deaths = [...(await game.log()).matchAll(/^(\d+) PlaySound death/gm)].map((m) => Number(m[1]));
    assert.deepEqual(deaths.filter((f) => f < first + 60), [], 'a hit in the grace is silent');
  } finally {
    await game.close();
  }
});

test('a bad moment in the address is said on the page', async () => {
  const game = await openGame('?stage=stage1&from=soon');
  try {
    await game.page.waitForFunction(() => /^vornak: .*soon/.test(document.getElementById('message').textContent),
      null, { timeout: 60000, polling: 20 });
    const unknown = await openGame('?level=2');
    try {
      await unknown.page.waitForFunction(() => /'level'/.test(document.getElementById('message').textContent));
    } finally {
      await unknown.close();
    }
  } finally {
    await game.close();
  }
});

test('a run played in the page leaves a replay that the native runner verifies', async () => {
  const game = await openGame();
  const dir = scratch();
  try {
    await game.waitFrame(10);
    writeFileSync(join(dir, 'zz-mine.lvl'), killer);
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', join(dir, 'zz-mine.lvl'))]);
    await game.waitFrame(10);
    for (let i = 0; i < 3; i++) await game.tap('DOWN');
    await game.hold('Z');
    await game.hold('RIGHT');
    await game.screenAt('death');
    const names = await game.page.waitForFunction(() => {
      const list = window.Module.FS.readdir('/replays').filter((n) => n.endsWith('.keys'));
      return list.length > 0 && list;
    }, null, { timeout: 60000, polling: 20 }).then((h) => h.jsonValue());
    const replay = await game.readFile(`/replays/${names[0]}`, { encoding: 'utf8' });
    // The native runner, in a folder with the same stage.
    const folder = scratch();
    run('mkdir', ['-p', join(folder, 'stageData'), join(folder, 'replays')]);
    writeFileSync(join(folder, 'stageData', 'zz-mine.lvl'), killer);
    writeFileSync(join(folder, 'replays', names[0]), replay);
    run('ln', ['-s', join(process.env.VORNAK_SOURCE_DIR, 'resources'), join(folder, 'resources')]);
    const verified = run(headless, ['--verify', join(folder, 'replays', names[0])], { cwd: folder });
    assert.equal(verified.status, 0, verified.stdout + verified.stderr);
  } finally {
    await game.close();
  }
});

test('a replay made on the desktop plays in the page, to the same end in the same frame', async () => {
  const dir = scratch();
  // A stage where the keys decide: standing still, the first bullet ends the run;
  // a step to the right dodges it and meets the second, a hundred frames later.
  const stage = 'Bullet/400/300/30/0/2\nBullet/440/100/30/0/2\n';
  run('mkdir', ['-p', join(dir, 'stageData')]);
  writeFileSync(join(dir, 'stageData', 'zz-mine.lvl'), stage);
  writeFileSync(join(dir, 'run.keys'), '0-6 RIGHT\n0-400 Z\n');
  run('ln', ['-s', join(process.env.VORNAK_SOURCE_DIR, 'resources'), join(dir, 'resources')]);
  const desktop = run(headless, ['--stage', 'zz-mine', '--keys', 'run.keys', '--frames', '700', '--record',
    '--frame-log', 'frames.log'], { cwd: dir });
  assert.equal(desktop.status, 0, desktop.stderr);
  const died = readFileSync(join(dir, 'frames.log'), 'utf8').match(/^(\d+) shown death /m);
  assert.ok(died, 'the desktop run ends in a death');
  const replay = run('sh', ['-c', 'ls replays/*.keys'], { cwd: dir }).stdout.trim();
  const game = await openGame();
  try {
    await game.waitFrame(5);
    await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#pick', join(dir, 'stageData', 'zz-mine.lvl'))]);
    await game.waitFrame(5);
    await Promise.all([game.page.waitForURL(/replay=/), game.page.setInputFiles('#pick', join(dir, replay))]);
    const deathFrame = await game.screenAt('death');
    assert.equal(deathFrame, Number(died[1]), 'the page plays the run to its death in the same frame');
  } finally {
    await game.close();
  }
});

// Over ten seconds the clock gives 60 steps a second, at the browser's own frame rate
// and with frames as fast as it can show them. Steps are let go only after a stall of
// more than a quarter of a second, which a busy machine may cause; they are counted.
for (const [rate, args] of [['its own rate', []], ['no frame limit', ['--disable-frame-rate-limit', '--disable-gpu-vsync']]]) {
  test(`the game takes 60 steps a second at ${rate}`, async () => {
    const game = await openGame('', args);
    try {
      await game.waitFrame(30);
      // Read with the time the clock last looked: between two looks the page may stall.
      const count = () => game.page.evaluate(() => window.vornak.game.figure('steps'));
      const start = await count();
      await game.poll('ten seconds of the clock', async () => (await count()).at - start.at >= 10000);
      const end = await count();
      const seconds = (end.at - start.at) / 1000;
      const clock = (end.taken + end.letGo - start.taken - start.letGo) / seconds;
      const taken = (end.taken - start.taken) / seconds;
      console.log(`measure: at ${rate}: ${taken.toFixed(2)} steps a second taken, ${end.letGo - start.letGo} let go, over ${seconds.toFixed(2)} s`);
      assert.ok(Math.abs(clock - 60) <= 1, `the clock came to ${clock} steps a second`);
      if (end.letGo === start.letGo) assert.ok(Math.abs(taken - 60) <= 1, `${taken} steps a second`);
    } finally {
      await game.close();
    }
  });
}
