// pageLib.mjs: what the page's tests share. Each test gets a fresh Chromium (its own
// storage) on the page served from build-web/ by the test itself, with the game's frame
// log on, and waits for what it checks: a frame the game has reached, a key the game
// saw, a line of its log. No fixed sleep anywhere.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { test as nodeTest } from 'node:test';
import { serve } from './serve.mjs';

// playwright-core as the page's lockfile installs it, in web/node_modules.
const { chromium } = createRequire(new URL('../../web/package.json', import.meta.url))('playwright-core');

export const headless = process.env.VORNAK_HEADLESS;
export const picture = process.env.VORNAK_PICTURE;
export const chromiumPath = process.env.VORNAK_CHROMIUM ?? '/usr/bin/chromium';
const deadline = 60000;

// The key-script names of the keys the tests press, as Chromium names them.
const keyNames = { Z: 'z', P: 'p', M: 'm', R: 'r', F1: 'F1', F12: 'F12', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
  UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT_SHIFT: 'ShiftLeft' };

// A file's tests shared among shards that ctest runs side by side, each with browsers
// of its own: VORNAK_WEB_SHARD=K/N declares every N-th test, from the K-th (from 1);
// without it, all of them.
const [shard, shards] = (process.env.VORNAK_WEB_SHARD ?? '1/1').split('/').map(Number);
if (!(shards >= 1 && shard >= 1 && shard <= shards)) throw new Error(`VORNAK_WEB_SHARD is K/N: ${process.env.VORNAK_WEB_SHARD}`);
let declared = 0;
export function test(...args) {
  if (declared++ % shards === shard - 1) nodeTest(...args);
}

// A new folder of the test's own, removed when the tests end.
export function scratch() {
  const folder = mkdtempSync(join(tmpdir(), 'vornak-web-'));
  process.on('exit', () => rmSync(folder, { recursive: true, force: true }));
  return folder;
}

// A page of the game at ADDRESS (?...) in a browser of its own; chromiumArgs for the
// browser's own settings.
export async function openGame(address = '', chromiumArgs = []) {
  const server = await serve(process.env.VORNAK_WEB_BUILD ?? 'build-web');
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  const page = await browser.newPage({ viewport: { width: 900, height: 1100 } });
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(e.message));
  const [before, fragment] = address.split(/(?=#)/);
  const separator = before.includes('?') ? '&' : '?';
  await page.goto(`${server.url}${before}${separator}frame-log${fragment ?? ''}`);
  const game = new Game(page, problems);
  game.close = async () => {
    await browser.close();
    await server.close();
  };
  return game;
}

export class Game {
  constructor(page, problems) {
    this.page = page;
    this.problems = problems;
  }

  // The game's files are its worker's: each is asked for (web/gameLink.js).
  async log() {
    return this.page.evaluate(() => window.vornak?.game.fs('readFile', '/frames.log', { encoding: 'utf8' }).catch(() => '') ?? '');
  }

  async readFile(path, options) {
    return this.page.evaluate(([p, o]) => window.vornak.game.fs('readFile', p, o), [path, options]);
  }

  // The lines of the frame log "N shown SCREEN WxH KEYS...", as objects.
  async shown() {
    return (await this.log()).split('\n').filter((l) => / shown /.test(l)).map((l) => {
      const [frame, , screen, size, ...keys] = l.split(' ');
      return { frame: Number(frame), screen, size, keys };
    });
  }

  // Waits until CHECK(lines of the log) gives a value, polling; fails saying WHAT.
  async until(what, check) {
    return this.poll(what, async () => check(await this.shown(), await this.log()));
  }

  // Waits until the promise of CHECK() gives a value, polling (what the page asks of
  // the game's worker is answered later); fails saying WHAT.
  async poll(what, check) {
    const end = Date.now() + deadline;
    for (;;) {
      const found = await check();
      if (found !== undefined && found !== false) return found;
      if (Date.now() > end) {
        const last = (await this.shown()).at(-1);
        throw new Error(`timed out waiting for ${what}; the last frame shown: ${JSON.stringify(last)}`);
      }
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  async frame() {
    return (await this.shown()).at(-1)?.frame ?? -1;
  }

  async waitFrame(n) {
    return this.until(`frame ${n}`, (lines) => lines.at(-1)?.frame >= n || undefined);
  }

  // Held until the game saw it held; the frame it was first seen held.
  async hold(key) {
    const after = await this.frame();
    await this.page.keyboard.down(keyNames[key]);
    return this.until(`${key} held`, (lines) => lines.find((l) => l.frame > after && l.keys.includes(key))?.frame);
  }

  async release(key) {
    const after = await this.frame();
    await this.page.keyboard.up(keyNames[key]);
    return this.until(`${key} let go`, (lines) => lines.find((l) => l.frame > after && !l.keys.includes(key))?.frame);
  }

  async tap(key) {
    const at = await this.hold(key);
    await this.release(key);
    return at;
  }

  async screenAt(screen) {
    return this.until(`the ${screen} screen`, (lines) => lines.find((l) => l.screen === screen)?.frame);
  }

  // F12: the frame it saved and the picture, written into DIR/NAME.png.
  async saveScreenshot(dir, name) {
    const pressed = await this.tap('F12');
    const [, frame, path] = await this.until('the screenshot', (_, log) =>
      [...log.matchAll(/^(\d+) TakeScreenshot "([^"]+)"$/gm)].find((m) => Number(m[1]) >= pressed - 1));
    const bytes = await this.page.evaluate(async (p) => Array.from(await window.vornak.game.fs('readFile', p)), path);
    writeFileSync(join(dir, `${name}.png`), Buffer.from(bytes));
    return Number(frame);
  }

  // The keys of every frame shown from frame FROM on, as a key script for the headless
  // runner, its frame 0 being FROM: a practice start's frames are the runner's from
  // the one that ended its wait, since the runner has no player to wait for.
  async keyScript(from = 0) {
    return (await this.shown()).filter((l) => l.frame >= from)
      .flatMap((l) => l.keys.filter((k) => k !== 'UNFOCUSED').map((k) => `${l.frame - from} ${k}`)).join('\n') + '\n';
  }

  // A practice start waits on its moment for the player: KEY starts it. The first
  // frame of the run, which is the runner's frame 0.
  async startWaitingRun(key = 'LEFT') {
    await this.screenAt('waiting');
    await this.page.focus('#canvas');
    await this.tap(key);
    return this.screenAt('stage');
  }
}

export function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: 'utf8', ...options });
  if (result.error) throw result.error;
  return result;
}

// The share of pixels of two pictures within FUZZ of each other, in percent.
export function sameShare(a, b, fuzz = '3%') {
  const result = run('compare', ['-metric', 'AE', '-fuzz', fuzz, a, b, 'null:']);
  const differing = Number(result.stderr.trim().split(' ')[0]);
  return 100 - (100 * differing) / (800 * 960);
}

// The mean brightness (0 to 1) of a region of a picture.
export function brightness(png, x, y, w, h) {
  const result = run('convert', [png, '-crop', `${w}x${h}+${x}+${y}`, '-colorspace', 'gray', '-format', '%[fx:mean]', 'info:']);
  return Number(result.stdout);
}

// The author's page at ADDRESS, once it has opened its first stage.
export async function openAuthor(address = 'author.html') {
  const game = await openGame(address);
  await authorReady(game.page);
  return game;
}

// Waits until the author's page, after a start or a reload, has opened its stage.
export function authorReady(page) {
  return page.waitForFunction(() => window.vornakAuthor?.ready, null, { timeout: 60000, polling: 20 });
}
