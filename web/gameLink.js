// gameLink.js: the page's side of the game's worker (game/worker.js). The canvas is
// handed over to the worker, which draws in it; the page sends it the canvas's
// events, the keys while the canvas has the focus (keys.js), the pads, and the
// player's mute; it asks it for its files and figures, each answer a promise, and
// hears what the game says (ON: print, printErr, ready, screenshot, muted, trouble).
import { gameSound } from './gameSound.js';

export function startGame(canvas, { args, muted, on }) {
  const worker = new Worker('gameWorker.js');
  const offscreen = canvas.transferControlToOffscreen();
  const asked = new Map();
  let nextAsk = 1;
  const sound = gameSound((state) => worker.postMessage({ sound: state }));
  const game = {
    nextLine: 0,
    // A call of the game's file system (FS.NAME(...ARGS)), answered once the game has made it.
    fs: (name, ...args) => ask({ fs: name, args }),
    // One of the game's figures: records, pictureText, steps.
    figure: (name) => ask({ figure: name }),
    // An event for the game's libraries, as it happened on TARGET (canvas, document, window).
    send: (target, event) => worker.postMessage({ target, event }),
    pads: (pads) => worker.postMessage({ pads }),
  };
  function ask(question) {
    const id = nextAsk++;
    worker.postMessage({ ask: id, ...question });
    return new Promise((resolve, reject) => asked.set(id, { resolve, reject }));
  }
  worker.onmessage = ({ data }) => {
    if (data.answer !== undefined) {
      const { resolve, reject } = asked.get(data.answer);
      asked.delete(data.answer);
      if (data.error !== undefined) reject(new Error(data.error));
      else resolve(data.value);
    } else if (data.sound) sound.heard(data);
    else if (data.nextLine !== undefined) game.nextLine = data.nextLine;
    else for (const [name, value] of Object.entries(data)) on[name]?.(value);
  };
  worker.onerror = (event) => on.trouble?.(`the game stopped: ${event.message}`);
  const size = { width: canvas.width, height: canvas.height, rect: rectOf(canvas) };
  worker.postMessage({ start: { canvas: offscreen, args, muted, size } }, [offscreen]);
  return game;
}

// The canvas's place on the page, as the game's libraries read a pointer's position.
export function rectOf(canvas) {
  const { left, top, width, height, right, bottom, x, y } = canvas.getBoundingClientRect();
  return { left, top, width, height, right, bottom, x, y };
}
