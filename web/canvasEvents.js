// canvasEvents.js: what else the game's libraries hear from the page, sent to the
// game's worker (gameLink.js): the canvas gaining and losing the focus (the game
// pauses), the page losing it, the pointer over the canvas (F1 names what is under
// it), a hidden tab, and the pads, as the browser sees them at each animation frame.
import { rectOf } from './gameLink.js';

const pointerFields = ['clientX', 'clientY', 'pageX', 'pageY', 'screenX', 'screenY', 'button', 'buttons', 'movementX',
  'movementY', 'ctrlKey', 'shiftKey', 'altKey', 'metaKey', 'deltaX', 'deltaY', 'deltaZ', 'deltaMode'];

export function sendCanvasEvents(canvas, game) {
  // In the capture phase, as the game's own listeners were: a page's listener that
  // comes first (the author's page's) can keep a blur from the game.
  window.addEventListener('blur', (event) => game.send(event.target === canvas ? 'canvas' : 'window', { type: 'blur' }), true);
  canvas.addEventListener('focus', () => game.send('canvas', { type: 'focus' }));
  for (const type of ['mousemove', 'mousedown', 'mouseup', 'mouseenter', 'mouseleave', 'click', 'wheel']) {
    canvas.addEventListener(type, (event) => {
      const fields = Object.fromEntries(pointerFields.map((name) => [name, event[name]]));
      game.send('canvas', { type, ...fields, rect: rectOf(canvas) });
    }, { passive: true });
  }
  document.addEventListener('visibilitychange', () => game.send('document', { type: 'visibilitychange', hidden: document.hidden }));
  sendPads(game);
}

function padOf(pad) {
  if (!pad) return null;
  const { id, index, connected, mapping, timestamp, axes } = pad;
  return { id, index, connected, mapping, timestamp, axes: [...axes],
    buttons: pad.buttons.map(({ pressed, touched, value }) => ({ pressed, touched, value })) };
}

function sendPads(game) {
  if (!navigator.getGamepads) return;
  for (const type of ['gamepadconnected', 'gamepaddisconnected']) {
    window.addEventListener(type, (event) => game.send('window', { type, gamepad: padOf(event.gamepad) }));
  }
  let any = false;
  const look = () => {
    const pads = [...navigator.getGamepads()].map(padOf);
    if (any || pads.some((p) => p)) game.pads(pads);
    any = pads.some((p) => p);
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}
