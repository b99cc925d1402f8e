// author-picture.mjs: the picture of the author's page that the README and
// docs/stages.md show, docs/images/author-page.png: a screenshot of the real page in
// Chromium (headless), a stage with one mistake in the editor and the game playing it
// the line it reads next marked.
//   node scripts/author-picture.mjs        (after make web; VORNAK_WEB_BUILD to change)
import { join, resolve } from 'node:path';
import { openGame, run, scratch } from '../tests/web/pageLib.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
process.env.VORNAK_WEB_BUILD ??= join(root, 'build-web');
const stage = `# a first wave: two drifters sweeping in, then a fan of bullets
Wisp/-20/110/46/2.5/0
Wisp/820/170/46/-2.5/0
Sleep/120
Bullet/250/-20/10/0/3
Bullet/250/-20/10/0.8/2.9
Bullet/250/-20/10/-0.8/2.9
Bullet/250/-20/10/1.5/2.6
Bullet/250/-20/10/-1.5/2.6
Sleep/90
# a mistake: the letter O in the size
Shotgunner/300/-20/4O/0/1.5
Shotgunner/500/-20/40/0/1.5
Sleep/2400
`;

const game = await openGame('author.html');
try {
  await game.page.setViewportSize({ width: 1400, height: 860 });
  await game.page.waitForFunction(() => window.vornakAuthor?.ready, null, { timeout: 60000 });
  await game.page.fill('#name', 'first-wave.lvl');
  await game.page.dispatchEvent('#name', 'change');
  await game.page.evaluate((t) => window.vornakAuthor.open('first-wave.lvl', new TextEncoder().encode(t)), stage);
  await game.page.click('#play');
  await game.page.waitForURL(/stage=first-wave/);
  await game.page.waitForFunction(() => window.vornakAuthor?.ready, null, { timeout: 60000 });
  await game.page.click('#editor .cm-line >> nth=11');
  await game.page.waitForSelector('.cm-lint-marker');
  // The game plays while it has the focus.
  await game.page.focus('#canvas');
  await game.waitFrame(140);
  await game.page.waitForFunction(() => window.vornakAuthor.markedLine() > 0);
  const path = join(root, 'docs/images/author-page.png');
  await game.page.screenshot({ path });
  const box = await game.page.locator('#canvas').boundingBox();
  const dir = scratch();
  await game.saveScreenshot(dir, 'frame');
  const size = `${Math.round(box.width)}x${Math.round(box.height)}!`;
  const at = `+${Math.round(box.x)}+${Math.round(box.y)}`;
  const laid = run('convert', [path, '(', join(dir, 'frame.png'), '-resize', size, ')', '-geometry', at, '-composite',
    '-strip', path]);
  if (laid.status !== 0) throw new Error(laid.stderr);
  console.log(`author-picture: ${path}`);
} finally {
  await game.close();
}
