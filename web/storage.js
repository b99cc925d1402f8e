// storage.js: the player's own stages and replays, kept in the browser's storage
// (IndexedDB, through emscripten's IDBFS) across visits. The game reads its stages
// from /stageData and writes its replays to /replays as on the desktop; stages the
// player added are kept in /saved/stages and copied in before the game starts.
const savedStages = '/saved/stages';
// The folders of stages: the game's, and the player's that are copied into it.
export const stageFolders = ['/stageData', savedStages];

// The rules a stage's file name must keep here, or the reason it cannot.
export function stageNameProblem(name, shipped) {
  if (!name.endsWith('.lvl')) return `${name} is not a stage: a stage's file name ends in .lvl`;
  const stem = name.slice(0, -4);
  if (stem === '' || stem.startsWith('.')) return `'${name}' cannot be a stage's file name`;
  if (/[\/\\\x00-\x1f\x7f]/.test(name)) return `'${name}' cannot be a stage's file name: no slashes or control characters`;
  if (new TextEncoder().encode(name).length > 200) return `${name.slice(0, 40)}… is too long a file name`;
  if (shipped.includes(name)) return `${name} is a stage that ships with the game: give yours another name`;
  return '';
}

// The file name of a stage named NAME: a name typed without .lvl gains it.
export function stageFileName(name) {
  const trimmed = name.trim();
  return trimmed.endsWith('.lvl') ? trimmed : `${trimmed}.lvl`;
}

// Mounts the storage and reads it in; calls done(problem) once the game may start.
export function mountStorage(FS, IDBFS, done) {
  for (const folder of ['/saved', '/replays']) {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  }
  FS.syncfs(true, (error) => {
    if (!FS.analyzePath(savedStages).exists) FS.mkdirTree(savedStages);
    done(error ? `the browser's storage is refused (${error}): stages and replays last only until the page closes` : '');
  });
}

// The stages that ship with the game: those of /stageData that the player did not add.
export function shippedStages(FS) {
  const kept = keptStages(FS);
  return FS.readdir('/stageData').filter((name) => name.endsWith('.lvl') && !kept.includes(name));
}

// The player's stages join the shipped ones.
export function copySavedStagesIn(FS) {
  for (const name of FS.readdir(savedStages)) {
    if (!name.endsWith('.lvl')) continue;
    FS.writeFile(`/stageData/${name}`, FS.readFile(`${savedStages}/${name}`));
  }
}

// Writes the whole file under a scratch name first and renames it: a stage is never
// kept half written. Then everything is saved to the browser's storage.
export function keepStage(FS, name, bytes) {
  const scratch = `${savedStages}/.${name}.part`;
  FS.writeFile(scratch, bytes);
  FS.rename(scratch, `${savedStages}/${name}`);
  return save(FS);
}

// A replay from elsewhere, under a name of its own in /replays.
export function keepReplay(FS, name, bytes) {
  let kept = name.replace(/[\/\\\x00-\x1f\x7f]/g, '_');
  for (let n = 2; FS.analyzePath(`/replays/${kept}`).exists; n++) kept = name.replace(/\.keys$/, `-${n}.keys`);
  FS.writeFile(`/replays/${kept}`, bytes);
  return save(FS).then(() => kept);
}

// The stages the player keeps here.
export function keptStages(FS) {
  return FS.readdir(savedStages).filter((name) => name.endsWith('.lvl'));
}

export function replayNames(FS) {
  return FS.readdir('/replays').filter((name) => name.endsWith('.keys')).sort();
}

export function save(FS) {
  return new Promise((resolve, reject) => FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
}
