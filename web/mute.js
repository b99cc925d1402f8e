// mute.js: the game's mute (M) kept in the browser's storage, so that a game muted
// stays muted when the page starts again (a reload, stages added, a replay played).
// The game tells the page each time its mute changes; the page sets it again once
// the game has started.
const kept = 'vornak-muted';

export function keepMute(Module) {
  Module.onMute = (muted) => localStorage.setItem(kept, muted ? 'yes' : 'no');
  Module.postRun = [...(Module.postRun ?? []), () => {
    if (localStorage.getItem(kept) === 'yes') Module._vornakSetMuted(1);
  }];
}
