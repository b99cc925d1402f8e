// records.js: the player's records as the page shows them. The page's game keeps them
// as the window's does, from the replays in the browser's storage, and tells them as
// JSON (vornakRecords, shell/present/web/webRecords.cpp): each replay's stage, score,
// figures and whether it verifies against its stage as it is now, and the best of the
// stage being played, which the page's title shows.

// What the game knows of its records now (asked of its worker, gameLink.js); null
// before it can tell.
export async function readRecords(game) {
  const text = await game.figure('records');
  return text ? JSON.parse(text) : null;
}

// A run's figures in a few words: "1:02.50 survived, 12 kills, 34 grazes".
export function figureWords(figures) {
  if (!figures) return '';
  const plural = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;
  return `${figures.time} survived, ${plural(figures.kills, 'kill')}, ${plural(figures.grazes, 'graze')}`;
}

// The replays NAMES of the list, each with what the records know of it, by stage and
// then score, the best first; those the records have not taken (no replays, said with
// why, or written since the game started) come last, by name.
export function replayRows(names, records) {
  const known = new Map((records?.replays ?? []).map((replay) => [replay.name, replay]));
  const passedOver = records?.passedOver ?? {};
  const rows = names.map((name) => ({ name, ...(known.get(name) ?? {}), passedOver: passedOver[name] }));
  const order = (a, b) => {
    if ((a.stage === undefined) !== (b.stage === undefined)) return a.stage === undefined ? 1 : -1;
    if (a.stage === undefined) return a.name < b.name ? -1 : 1;
    if (a.stage !== b.stage) return a.stage < b.stage ? -1 : 1;
    if (a.score !== b.score) return b.score - a.score;
    return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
  };
  return rows.sort(order);
}

// The page's title: the game's name, the stage being played (or under the title's
// cursor) and its best, as the title screen shows it: no best for a stage without a
// record, or while its best is not known yet.
export function pageTitle(records) {
  if (!records?.stage) return 'Vornak';
  const best = records.best === null || records.best === undefined ? '' : ` · best ${records.best}`;
  return `Vornak · ${records.stage}${best}`;
}
