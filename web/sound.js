// sound.js: browsers start a page's audio only after the player has done something,
// and the game's audio library waits for a click or a touch. A player who only uses
// the keyboard must hear it too: every audio context made for the game (gameSound.js
// plays what the game's worker writes) is resumed on the first key or click, and on
// each after (muting makes a new one).
const contexts = [];

export function resumeSoundOnInput() {
  const Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      contexts.push(this);
    }
  };
  const resume = () => {
    for (const context of contexts) if (context.state === 'suspended') context.resume();
  };
  for (const type of ['keydown', 'pointerdown']) document.addEventListener(type, resume, true);
}

// For the page's tests: the state of each context the game has made.
export function soundStates() {
  return contexts.map((context) => context.state);
}
