// playtest.js: the author's page's Playtest. The editor's text is played by
// vornak-playtest's search, compiled for the page and run in a worker of its own
// (playtestWorker.js), as a player of the tool's default skill plays it: a bar shows
// how far into the stage the routes kept have come, a second press stops it, and then
// the verdict and a strip of each second's difficulty show under the editor. The
// route found plays in the page's game as a replay: the page starts again on it, as
// Play does on a stage, and shows the same verdict and strip again.
import { showAt } from './editor.js';
import { complain } from '../message.js';

// vornak-playtest's defaults: a person's reaction, half a second of look ahead.
export const defaultSkill = { reaction: 10, lookahead: 30, routes: 16 };
// The report of the play whose route the next page plays, to show there again.
const shownAfterRestart = 'vornak-playtest';

const element = (id) => document.getElementById(id);

// A second's cell: dark grey when no move tried in it is hit, else from yellow (a few)
// to red (all), light enough that the black number of a hardest one reads on it.
function cellColour(difficulty) {
  if (difficulty === 0) return '#33363e';
  const hue = 50 - 50 * Math.sqrt(Math.min(difficulty, 100) / 100);
  return `hsl(${hue.toFixed(1)} 100% 60%)`;
}

// The times are the stage's clock's, written by the playtester.
function showProgress({ frame, lastFrame, routes, time, lastTime }) {
  const bar = element('playtest-progress');
  bar.max = Math.max(lastFrame, 1);
  bar.value = Math.min(frame, bar.max);
  element('playtest-reached').textContent = `${time} of ${lastTime}, ${routes} route${
    routes === 1 ? '' : 's'} alive`;
}

function showVerdict(line, problem) {
  const verdict = element('playtest-verdict');
  verdict.textContent = line;
  verdict.classList.toggle('problem', problem);
}

// The strip: a cell a second, the three hardest marked 1 to 3; a click moves the
// editor to the second's line (its hardest-hitting bullets', else the one read then).
// SECONDS are the playtester's line and time of each.
function showStrip(view, report, seconds) {
  const strip = element('playtest-strip');
  const rank = new Map(report.hardest.map((h, i) => [h.second, i + 1]));
  strip.replaceChildren(...report.seconds.map((difficulty, second) => {
    const cell = document.createElement('button');
    cell.type = 'button';
    cell.className = 'playtest-second';
    cell.style.background = cellColour(difficulty);
    cell.dataset.second = second;
    cell.dataset.difficulty = difficulty;
    const line = seconds[second]?.line ?? 0;
    const hardest = rank.get(second);
    if (hardest) {
      cell.classList.add('hardest');
      cell.textContent = hardest;
    }
    const at = `${seconds[second]?.time}: ${difficulty}% of the moves tried are hit`;
    cell.title = line ? `${at}; line ${line}` : at;
    cell.setAttribute('aria-label', cell.title);
    if (line) cell.addEventListener('click', () => goToLine(view, line));
    return cell;
  }));
  strip.hidden = report.seconds.length === 0;
}

function goToLine(view, number) {
  const doc = view.state.doc;
  if (number > doc.lines) return;
  showAt(view, doc.line(number).from, Math.max(number - 3, 1));
  view.focus();
}

// The lines whose bullets hit the last routes kept, each a button to its line.
function showHit(view, hit) {
  const lines = hit?.lines ?? [];
  const buttons = lines.flatMap((line, i) => {
    const button = Object.assign(document.createElement('button'), { type: 'button', textContent: line,
      title: `line ${line}: its bullets hit the last routes kept` });
    button.addEventListener('click', () => goToLine(view, line));
    return i === 0 ? [button] : [', ', button];
  });
  const words = lines.length === 1 ? 'hit by the bullets of line ' : 'hit by the bullets of lines ';
  element('playtest-hit').replaceChildren(...(lines.length ? [words, ...buttons] : []));
}

function showResult(view, result) {
  showVerdict(result.verdict, false);
  showHit(view, result.report.hit);
  showStrip(view, result.report, result.seconds);
}

// VIEW is the editor; takeName() the file name of the editor's stage, taken as Play
// takes it (null when it is refused), and name() the name it has now; bytes() the
// text's bytes; watchRoute(name, result) plays the route in the page's game (the page
// starts again), or throws why not. Returns what the page's tests ask.
export function wirePlaytest(view, { takeName, name: nameNow, bytes, watchRoute }) {
  const button = element('playtest');
  const bar = element('playtest-bar');
  const hooks = {
    ended: 0, // plays ended, each with its verdict shown
    last: null, // the last result
  };
  let running = null; // { worker, doc, name, startedAt } while a play runs

  const finish = () => {
    running?.worker.terminate();
    running = null;
    bar.hidden = true;
    button.textContent = 'Playtest';
    button.classList.remove('running');
    hooks.ended++;
  };

  const fail = (line) => {
    finish();
    showVerdict(line, true);
    showHit(view, null);
    element('playtest-strip').hidden = true;
  };

  // The route plays only on the text it was found on, kept under the same name.
  const onMessage = ({ data }) => {
    if (!running) return;
    if (data.progress) return showProgress(data.progress);
    if (data.problem) return fail(data.problem);
    const { doc, name, startedAt } = running;
    data.result.took = (performance.now() - startedAt) / 1000; // seconds, for the page's tests, which time it
    hooks.last = data.result;
    showResult(view, data.result);
    finish();
    if (data.result.report.stopped) return;
    if (!view.state.doc.eq(doc) || nameNow() !== name) {
      showVerdict(`${data.result.verdict} (the text has changed since: its route is not played)`, false);
      return;
    }
    sessionStorage.setItem(shownAfterRestart, JSON.stringify({ name, result: data.result }));
    watchRoute(name, data.result).catch((error) => {
      sessionStorage.removeItem(shownAfterRestart);
      complain(`the route is not played: ${error.message ?? error}`);
    });
  };

  const start = () => {
    const name = takeName();
    if (!name) return;
    const worker = new Worker(new URL('playtestWorker.js', document.baseURI), { type: 'module' });
    running = { worker, doc: view.state.doc, name, startedAt: performance.now() };
    worker.onmessage = onMessage;
    worker.onerror = (event) => {
      event.preventDefault();
      if (running?.worker === worker) fail(`the playtester could not run: ${event.message || 'its worker did not load'}`);
    };
    showVerdict('', false);
    showHit(view, null);
    element('playtest-strip').hidden = true;
    showProgress({ frame: 0, lastFrame: 0, routes: 1 });
    bar.hidden = false;
    button.textContent = 'Stop';
    button.classList.add('running');
    worker.postMessage({ name, bytes: bytes(), skill: defaultSkill });
  };

  button.addEventListener('click', () => {
    if (!running) return start();
    running.worker.postMessage({ stop: true });
    button.textContent = 'Stopping…';
  });
  return hooks;
}

// After the page started again to play a route: its stage's verdict and strip, when
// the stage open is that stage.
export function showKeptResult(view, name) {
  const kept = sessionStorage.getItem(shownAfterRestart);
  sessionStorage.removeItem(shownAfterRestart);
  if (!kept) return null;
  const { name: played, result } = JSON.parse(kept);
  if (played !== name) return null;
  showResult(view, result);
  return result;
}
