// keys.js: the game's keys are the page's only while the game has the focus. The
// game's input library listens to every key of the window; the listeners it adds are
// wrapped so that a key pressed while the focus is anywhere else (a field of the page,
// a button) never reaches it. A key let go always does, so that none stays held. While
// the game has the keys, the ones the browser would act on (scrolling, help, tools)
// are kept for the game.
const keyEvents = new Set(['keydown', 'keypress', 'keyup']);
const keptForTheGame = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'F1', 'F12', 'Tab',
  'Backspace', 'Enter', 'Escape']);

export function gateGameKeys(canvas) {
  const hasFocus = () => document.activeElement === canvas;
  const add = window.addEventListener;
  window.addEventListener = function (type, listener, options) {
    if (!keyEvents.has(type) || typeof listener !== 'function') return add.call(this, type, listener, options);
    const gated = (event) => {
      if (type !== 'keyup' && !hasFocus()) return;
      if (type === 'keydown' && keptForTheGame.has(event.key) && hasFocus()) event.preventDefault();
      listener(event);
    };
    return add.call(this, type, gated, options);
  };
  canvas.addEventListener('pointerdown', () => canvas.focus());
}
