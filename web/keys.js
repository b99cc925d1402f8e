// keys.js: the game's keys are the page's only while the game has the focus. The
// game runs in its worker (gameLink.js), where its input library listens as it would
// on the page; a key pressed while the focus is on the canvas is sent to it, one
// pressed anywhere else (a field of the page, a button, the editor) never is. A key
// let go always is, so that none stays held. While the game has the keys, the ones
// the browser would act on (scrolling, help, tools) are kept for the game. The
// listener is the window's, in the capture phase, where the game's own was: a page's
// listener that comes before it (the author's page's chords) can keep a key from it.
const keptForTheGame = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'F1', 'F12', 'Tab',
  'Backspace', 'Enter', 'Escape']);
const told = ['key', 'code', 'keyCode', 'which', 'charCode', 'location', 'repeat', 'ctrlKey', 'shiftKey', 'altKey',
  'metaKey'];

export function sendGameKeys(canvas, game) {
  const hasFocus = () => document.activeElement === canvas;
  const send = (event) => {
    if (event.type !== 'keyup' && !hasFocus()) return;
    if (event.type === 'keydown' && keptForTheGame.has(event.key)) event.preventDefault();
    const fields = Object.fromEntries(told.map((name) => [name, event[name]]));
    game.send(hasFocus() ? 'canvas' : 'window', { type: event.type, ...fields });
  };
  for (const type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, send, true);
  canvas.addEventListener('pointerdown', () => canvas.focus());
}
