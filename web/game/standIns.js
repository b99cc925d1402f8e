// standIns.js: the page's objects as the game's libraries look for them (emscripten's
// runtime, its GLFW, raylib's web platform) inside the worker that runs the game,
// where there is no page: a window, a document and a screen, and the game's canvas,
// which is the page's own, handed over to the worker to draw in. The page sends the
// events it has (keys, focus, the pointer, a hidden tab) and they reach the
// libraries' listeners here as they would have reached them in the page.

// The listeners of one stand-in, by event type.
class Listeners {
  constructor() {
    this.byType = new Map();
  }

  addEventListener(type, listener) {
    if (typeof listener !== 'function') return;
    if (!this.byType.has(type)) this.byType.set(type, []);
    this.byType.get(type).push(listener);
  }

  removeEventListener(type, listener) {
    const list = this.byType.get(type) ?? [];
    const at = list.indexOf(listener);
    if (at >= 0) list.splice(at, 1);
  }

  dispatch(event, currentTarget) {
    for (const listener of [...(this.byType.get(event.type) ?? [])]) listener.call(currentTarget, { ...event, currentTarget });
  }
}

function listening(object) {
  const listeners = new Listeners();
  object.addEventListener = (type, listener) => listeners.addEventListener(type, listener);
  object.removeEventListener = (type, listener) => listeners.removeEventListener(type, listener);
  return listeners;
}

// Installs the stand-ins in the worker's global scope before the game loads; returns
// what hands them the page's events.
export function standIn(canvas, { width, height, rect }, AudioContext) {
  const scope = globalThis;
  const screen = { width, height, availWidth: width, availHeight: height };
  const win = {
    location: scope.location, encodeURIComponent, URL: scope.URL, indexedDB: scope.indexedDB, AudioContext,
    innerWidth: width, innerHeight: height, devicePixelRatio: 1, scrollX: 0, scrollY: 0, pageXOffset: 0,
    pageYOffset: 0, screenX: 0, screenY: 0, isSecureContext: scope.isSecureContext, open: () => null,
    prompt: () => null,
  };
  const doc = {
    hidden: false, visibilityState: 'visible', fullscreenElement: null, fullscreenEnabled: false,
    pointerLockElement: null, title: '', body: null, currentScript: null,
    querySelector: (selector) => (selector === '#canvas' ? canvas : null),
    getElementById: (id) => (id === 'canvas' ? canvas : null),
    exitFullscreen: () => Promise.resolve(),
    exitPointerLock: () => {},
  };
  const style = { setProperty() {}, removeProperty() {}, getPropertyValue: () => '' };
  Object.assign(canvas, { id: 'canvas', nodeName: 'CANVAS', style, focus() {}, blur() {}, requestPointerLock() {},
    getBoundingClientRect: () => rect });
  const targets = { window: listening(win), document: listening(doc), canvas: listening(canvas) };
  const objects = { window: win, document: doc, canvas };
  Object.assign(scope, { window: win, document: doc, screen });
  let pads = [];
  scope.navigator.getGamepads = () => pads;

  return {
    // An event of the page: TARGET is where it happened (the canvas, the document, the
    // window); it reaches every stand-in's listeners on its way, as the page's capture
    // and bubbling would take it.
    dispatch(target, event) {
      if (event.rect) rect = event.rect;
      if (event.type === 'visibilitychange') Object.assign(doc, { hidden: event.hidden, visibilityState: event.hidden ? 'hidden' : 'visible' });
      const whole = { ...event, target: objects[target], timeStamp: performance.now(), preventDefault() {}, stopPropagation() {},
        stopImmediatePropagation() {} };
      const path = target === 'canvas' ? ['window', 'document', 'canvas'] : target === 'document' ? ['document', 'window'] : ['window'];
      for (const on of path) targets[on].dispatch(whole, objects[on]);
    },
    // The page's pads as it last saw them.
    pads(seen) {
      pads = seen;
    },
  };
}
