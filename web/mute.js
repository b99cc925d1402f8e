// mute.js: the game's mute (M) kept in the browser's storage, so that a game muted
// stays muted when the page starts again (a reload, stages added, a replay played).
// The game tells the page each time its mute changes; the page hands it the mute kept
// as the game starts, and the game sets it again once it runs.
const kept = 'vornak-muted';

export const mutedKept = () => localStorage.getItem(kept) === 'yes';

export function keepMuted(muted) {
  localStorage.setItem(kept, muted ? 'yes' : 'no');
}
