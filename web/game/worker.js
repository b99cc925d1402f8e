// worker.js: the game (vornak.js) run in a worker of its own, drawing into the page's
// canvas handed over to it, so that however long the browser takes to draw a frame
// (in software, hundreds of milliseconds), the page's own thread never waits on it:
// the keys of the page's fields and editor stay the page's. The page (gameLink.js)
// sends the events of its canvas, asks for the game's files and figures, and hears
// what the game says; the storage of stages and replays is mounted here, where the
// game's files are.
import { copySavedStagesIn, mountStorage, stageFolders as folderNames } from '../storage.js';
import { standIn } from './standIns.js';
import { workerSound } from './workerSound.js';

const post = (message, transfer = []) => postMessage(message, transfer);
const sound = workerSound(post);
let page = null;
let lastLine = -1;

// What the page may ask of the game beside its files.
const figures = {
  records: (M) => (M._vornakRecords ? M.UTF8ToString(M._vornakRecords()) : null),
  pictureText: (M) => M.UTF8ToString(M._vornakPictureText()),
  steps: (M) => ({ taken: M._vornakStepsTaken(), letGo: M._vornakStepsLetGo(), at: M._vornakStepClockTime() }),
};

// After each frame the game draws: its sound written ahead, and the line it reads
// next told to the page when it changes (the author's page marks it).
function afterFrame() {
  sound.pump();
  const line = self.Module._vornakNextLine?.() ?? 0;
  if (line !== lastLine) post({ nextLine: line });
  lastLine = line;
}

// Each animation frame the game asks for is followed by afterFrame.
function hookFrames() {
  const request = self.requestAnimationFrame.bind(self);
  self.requestAnimationFrame = (callback) => request((time) => {
    callback(time);
    afterFrame();
  });
  // And between frames: a hidden tab draws none, a slow display few.
  setInterval(sound.pump, 20);
}

// The files of the stage folders, for the page's copy of them (stageFiles.js).
function stageFolders(FS) {
  const folders = {};
  for (const folder of folderNames) {
    folders[folder] = {};
    for (const name of FS.readdir(folder)) if (name.endsWith('.lvl')) folders[folder][name] = FS.readFile(`${folder}/${name}`);
  }
  return folders;
}

function start({ canvas, args, muted, size }) {
  page = standIn(canvas, size, sound.AudioContext);
  hookFrames();
  const Module = {
    canvas,
    arguments: args,
    noImageDecoding: true,
    noAudioDecoding: true,
    print: (text) => post({ print: text }),
    printErr: (text) => post({ printErr: text }),
    preRun: [() => {
      Module.addRunDependency('storage');
      mountStorage(Module.FS, Module.IDBFS, (trouble) => {
        if (trouble) post({ trouble });
        Module.removeRunDependency('storage');
      });
    }],
    onRuntimeInitialized: () => {
      copySavedStagesIn(Module.FS);
      post({ ready: { folders: stageFolders(Module.FS), replays: Module.FS.readdir('/replays') } });
    },
    postRun: [() => {
      if (muted) Module._vornakSetMuted(1);
    }],
    onScreenshot: (path) => post({ screenshot: path }),
    onMute: (on) => post({ muted: on }),
    onAbort: (what) => post({ trouble: `the game stopped: ${what}` }),
  };
  self.Module = Module;
  try {
    importScripts('vornak.js');
  } catch {
    post({ trouble: 'the game (vornak.js) could not be loaded' });
  }
}

// A question of the page's: a call of the game's file system, or one of its figures.
async function answer({ ask, fs, args = [], figure }) {
  try {
    const { FS } = self.Module;
    let value;
    if (fs === 'syncfs') value = await new Promise((done, fail) => FS.syncfs(false, (e) => (e ? fail(e) : done())));
    else if (fs === 'analyzePath') value = { exists: FS.analyzePath(...args).exists };
    else if (fs) value = FS[fs](...args);
    else value = figures[figure](self.Module);
    post({ answer: ask, value });
  } catch (error) {
    post({ answer: ask, error: `${error?.message ?? error}` });
  }
}

self.onmessage = ({ data }) => {
  if (data.start) start(data.start);
  else if (data.event) page.dispatch(data.target, data.event);
  else if (data.pads) page.pads(data.pads);
  else if (data.sound) sound.heard(data.sound);
  else if (data.ask !== undefined) answer(data);
};
