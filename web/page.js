// page.js: Vornak in a browser page. It checks that the browser can draw the game,
// reads the address as the game's command line, and starts the game (vornak.js) in a
// worker of its own that draws in the page's canvas (gameLink.js), so that the page's
// thread never waits on a frame. It gives the game the keys only while it has the
// focus, resumes its sound on the first key, and keeps the player's stages, replays
// and mute in the browser's storage.
import { commandLine } from './address.js';
import { sendCanvasEvents } from './canvasEvents.js';
import { fitCanvas, fullScreenButton } from './fit.js';
import { startGame } from './gameLink.js';
import { sendGameKeys } from './keys.js';
import { keepGameWords } from './gameWords.js';
import { complain, say, sayAfterRestart, sayKeptNews } from './message.js';
import { keepMuted, mutedKept } from './mute.js';
import { figureWords, pageTitle, readRecords, replayRows } from './records.js';
import { fileSizeProblem } from './sizeBound.js';
import { resumeSoundOnInput, soundStates } from './sound.js';
import { stageFiles } from './stageFiles.js';
import * as storage from './storage.js';

const canvas = document.getElementById('canvas');

// WebGL 2, in a canvas handed over to a worker.
function browserCanDraw() {
  if (!canvas.transferControlToOffscreen || typeof OffscreenCanvas === 'undefined') return false;
  return new OffscreenCanvas(1, 1).getContext('webgl2') !== null;
}

// What the game writes on its standard error is meant for the player: the last line
// of it is shown on the page's message line, and every line kept under the game.
function gameSaid(text) {
  console.log(text);
  if (!text.startsWith('vornak')) return;
  complain(text);
  keepGameWords(text);
}

async function downloadFile(game, path, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([await game.fs('readFile', path)], { type }));
  link.download = path.split('/').pop();
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// A replay of the list: its name plays it, the button beside it downloads it; between
// them its stage, score and figures, and whether it verifies against its stage now.
function replayItem(game, files, row) {
  const { name } = row;
  const item = document.createElement('li');
  const watch = Object.assign(document.createElement('a'), { textContent: name, href: replayAddress(name),
    title: 'watch this run' });
  const download = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Download',
    title: `download ${name}` });
  download.addEventListener('click', () => downloadFile(game, `/replays/${name}`, 'text/plain').catch((e) => complain(`${e}`)));
  // The page that plays it reads it from the browser's storage, where a replay just
  // written is kept a moment later: the page goes once it is kept.
  watch.addEventListener('click', (event) => {
    if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
    event.preventDefault();
    storage.save(files.FS).then(() => window.location.assign(watch.href),
      (error) => complain(`${name} was not kept in the browser's storage, so it cannot be played: ${error}`));
  });
  const span = (className, textContent) => Object.assign(document.createElement('span'), { className, textContent });
  const unread = row.passedOver === undefined ? 'not read yet' : `not a replay: ${row.passedOver}`;
  const told = row.stage === undefined ? [span('standing', unread)]
    : [span('stage', row.stage), span('score', String(row.score)), span('figures', figureWords(row.figures)),
      span('standing', row.standing)];
  item.append(watch, ...told, download);
  return item;
}

// The replays the game has written, with their records; new ones are saved to storage,
// and so is the records' cache of checks.
// The game's page's title follows the best of the stage being played (the author's
// page names its stage in its own).
function listReplays(game, files) {
  const list = document.getElementById('replay-list');
  let shownNames = '';
  let shown = '';
  const look = async () => {
    files.replaysAre(await game.fs('readdir', '/replays'));
    const names = storage.replayNames(files.FS);
    const records = await readRecords(game);
    if (!window.vornakAuthor) document.title = pageTitle(records);
    const rows = replayRows(names, records);
    const now = JSON.stringify(rows);
    if (now !== shown) list.replaceChildren(...rows.map((row) => replayItem(game, files, row)));
    shown = now;
    // New replays, or the records' cache of checks written again.
    const kept = `${names.join('\n')}\n${records?.kept}`;
    if (kept === shownNames) return;
    shownNames = kept;
    storage.save(files.FS).catch((error) => complain(`a replay was not kept in the browser's storage: ${error}`));
  };
  // A second after the last look's answers: a game slow to answer is not asked again meanwhile.
  const again = () => setTimeout(() => look().catch((e) => complain(`${e}`)).finally(again), 1000);
  again();
}

// The address that plays a replay: the page's own settings kept, the run's replaced.
function replayAddress(name) {
  const settings = new URLSearchParams(window.location.search);
  for (const run of ['stage', 'from', 'from-line', 'replay', 'wait']) settings.delete(run);
  settings.set('replay', name);
  return `?${settings}`;
}

// The first of FILES too large to read, refused in one line; false when none is.
function refusedForSize(files) {
  const problem = files.map((file) => fileSizeProblem(file.name, file.size)).find((p) => p);
  if (problem) complain(problem);
  return Boolean(problem);
}

// Stages join the title (the page starts again to list them); a replay plays.
async function addFiles(FS, files) {
  if (refusedForSize(files)) return;
  const shipped = storage.shippedStages(FS);
  let added = 0;
  for (const file of files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (file.name.endsWith('.keys')) {
      const kept = await storage.keepReplay(FS, file.name, bytes);
      sayAfterRestart(`playing the replay ${kept}`);
      window.location.search = replayAddress(kept);
      return;
    }
    const problem = storage.stageNameProblem(file.name, shipped);
    if (problem) {
      complain(problem);
      return;
    }
    await storage.keepStage(FS, file.name, bytes);
    added++;
  }
  if (added > 0) restartWithStages(files.map((file) => file.name));
}

function restartWithStages(names) {
  sayAfterRestart(`added ${names.join(', ')}: the title lists ${names.length === 1 ? 'it' : 'them'}`);
  window.location.reload();
}

function takeDroppedFiles(FS) {
  const pick = document.getElementById('pick');
  pick.addEventListener('change', () => addFiles(FS, [...pick.files]).catch((e) => complain(`${e}`)));
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    addFiles(FS, [...event.dataTransfer.files]).catch((e) => complain(`${e}`));
  });
}

// A hidden tab pauses, as a window losing its focus does on the desktop.
function pauseWhenHidden() {
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) canvas.blur();
  });
}

// The game has started: the page's copy of its stage folders is made, and the page's
// own work begins.
function gameReady(game, folders, replays) {
  const files = stageFiles(game, folders, replays);
  // The game's files as the pages read them (stageFiles.js), under the name they had
  // when the game ran in the page.
  window.Module = { FS: files.FS };
  listReplays(game, files);
  takeDroppedFiles(files.FS);
  canvas.focus();
  // The author's page (author.html) starts its own work from here.
  document.dispatchEvent(new CustomEvent('vornak-ready'));
  say('Arrows move, Left Shift focuses, Z fires and picks, M mutes, P pauses, R tries again.');
  // The author's page says its news once its stage is open.
  if (!window.vornakAuthor) sayKeptNews();
}

function start() {
  if (!browserCanDraw()) return complain('this browser cannot draw WebGL 2 in a worker, which the game needs');
  const { args, problem } = commandLine(window.location.search);
  if (problem) return complain(problem);
  resumeSoundOnInput();
  fitCanvas(canvas, document.getElementById('field'));
  fullScreenButton(document.getElementById('full-screen'), document.getElementById('field'), canvas);
  pauseWhenHidden();
  const game = startGame(canvas, { args, muted: mutedKept(), on: {
    print: (text) => console.log(text),
    printErr: gameSaid,
    ready: ({ folders, replays }) => gameReady(game, folders, replays),
    screenshot: (path) => {
      downloadFile(game, path, 'image/png').catch((e) => complain(`${e}`));
      say(`F12: ${path.split('/').pop()} is saved, as a download`);
    },
    muted: keepMuted,
    trouble: complain,
  } });
  sendGameKeys(canvas, game);
  sendCanvasEvents(canvas, game);
  window.vornak = { soundStates, game };
}

start();
