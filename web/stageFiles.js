// stageFiles.js: the page's copy of the game's stage folders (/stageData and the
// player's /saved/stages) and of the names in /replays, taken from the game's worker
// as it starts, so that the pages read them at once, as the files of a game of their
// own (storage.js, the author's page). What the page writes is written here and sent
// to the game in the order written; syncfs saves the game's files to the browser's
// storage. Other files (a replay's text, a screenshot, the frame log) are the game's
// alone: the page asks for them (gameLink.js's fs).
import { stageFolders as held } from './storage.js';

export function stageFiles(game, folders, replayNames) {
  const files = new Map();
  for (const [folder, named] of Object.entries(folders)) {
    for (const [name, bytes] of Object.entries(named)) files.set(`${folder}/${name}`, bytes);
  }
  let replays = new Set(replayNames);
  const folderOf = (path) => path.slice(0, path.lastIndexOf('/'));
  const nameOf = (path) => path.slice(path.lastIndexOf('/') + 1);
  const notHeld = (path) => new Error(`${path} is the game's: ask the game for it`);
  const FS = {
    readdir(folder) {
      if (folder === '/replays') return ['.', '..', ...replays];
      if (!held.includes(folder)) throw notHeld(folder);
      return ['.', '..', ...[...files.keys()].filter((p) => folderOf(p) === folder).map(nameOf)];
    },
    readFile(path, options) {
      if (!files.has(path)) throw notHeld(path);
      const bytes = files.get(path);
      return options?.encoding === 'utf8' ? new TextDecoder().decode(bytes) : bytes;
    },
    writeFile(path, data) {
      const bytes = typeof data === 'string' ? new TextEncoder().encode(data) : Uint8Array.from(data);
      if (held.includes(folderOf(path))) files.set(path, bytes);
      if (folderOf(path) === '/replays') replays.add(nameOf(path));
      game.fs('writeFile', path, bytes).catch(() => {});
    },
    rename(from, to) {
      if (files.has(from)) files.set(to, files.get(from));
      files.delete(from);
      game.fs('rename', from, to).catch(() => {});
    },
    analyzePath(path) {
      const exists = files.has(path) || (folderOf(path) === '/replays' && replays.has(nameOf(path)))
        || held.includes(path) || path === '/replays';
      return { exists };
    },
    syncfs(populate, done) {
      game.fs('syncfs').then(() => done(null), (error) => done(error));
    },
  };
  return {
    FS,
    // The replays' names as the game has them now.
    replaysAre(names) {
      replays = new Set(names);
    },
  };
}
