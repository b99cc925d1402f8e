// main.js: the author's page (author.html). The stage's text on the left, checked by
// the game's own checker as it is typed; the game on the right (page.js runs it as on
// the game's page). Play writes the text to the browser's storage, which the game's
// stage folder is filled from, and starts the page again on that stage, from its
// beginning or from the line under the cursor (--from-line). Files open from disk or
// from storage, save as downloads, and travel in links.
import { textOf, bytesOf, characterOfColumn } from './bytes.js';
import { checked } from './colour.js';
import { check, loadChecker } from './diagnose.js';
import { cursorLine, makeEditor, setText } from './editor.js';
import { forEachDiagnostic } from '@codemirror/lint';
import { linkFragment, stageOfFragment } from './link.js';
import { followTheGame, markedLine } from './nextLine.js';
import { wirePatternField } from './patternField.js';
import { complain, say, sayKeptNews } from '../message.js';
import * as storage from '../storage.js';

const element = (id) => document.getElementById(id);
const canvas = element('canvas');
let FS = null;
// The stage in the editor: its file name, whether it is UTF-8, whether it ships with
// the game (and so is only read here), and the checker's last reply on it.
const stage = { name: 'new.lvl', utf8: true, shipped: false, reply: null };
const checkerReady = loadChecker().catch((error) => complain(`the checker could not be loaded: ${error}`));

const severities = { error: 'error', warning: 'warning', note: 'info' };

function lintStage(view) {
  const doc = view.state.doc;
  const started = performance.now();
  stage.checkedAt = started; // for the page's benchmark
  const reply = check(bytesOf(doc.toString(), stage.utf8), stage.name);
  stage.checkMs = performance.now() - started; // for the page's benchmark
  stage.reply = reply;
  showSummary(reply.summary);
  showWhere(view);
  queueMicrotask(() => view.dispatch({ effects: checked.of(reply.timeline) }));
  return reply.diagnostics.map((found) => {
    const line = doc.line(Math.min(Math.max(found.line, 1), doc.lines));
    const from = line.from + characterOfColumn(line.text, Math.max(found.column, 1), stage.utf8);
    return { from, to: Math.min(from + 1, line.to), severity: severities[found.kind], source: found.id,
      message: `${found.message} [${found.id}]` };
  });
}

async function lint(view) {
  await checkerReady;
  return lintStage(view);
}

const playTime = (frame) => `${Math.floor(frame / 3600)}:${String(Math.floor(frame / 60) % 60).padStart(2, '0')}`;

function showSummary(summary) {
  element('summary').textContent = summary.line;
}

// The frame and time of the timed line under the cursor.
function showWhere(view) {
  const line = cursorLine(view);
  const row = stage.reply?.timeline.find((r) => r[0] === line);
  element('where').textContent = row ? `line ${line}: read in frame ${row[1]} (${playTime(row[1])})`
    : `line ${line}: not timed`;
}

function address(query) {
  const tests = new URLSearchParams(window.location.search).has('frame-log') ? '&frame-log' : '';
  return `author.html?${query}${tests}`;
}

// Plays the text, from its beginning or from the line under the cursor.
async function play(fromCursor) {
  if (!FS) return complain('the game is still loading');
  const from = fromCursor ? `&from-line=${cursorLine(view)}` : '';
  if (!stage.shipped) {
    const problem = storage.stageNameProblem(stage.name, shippedStages());
    if (problem) return complain(problem);
    await storage.keepStage(FS, stage.name, bytesOf(view.state.doc.toString(), stage.utf8));
  }
  // The game names a stage by its file name without .lvl, as its title lists it.
  window.location.href = address(`stage=${encodeURIComponent(stage.name.replace(/\.lvl$/, ''))}${from}`);
}

function openStage(name, bytes, shipped, line = 1) {
  const { text, utf8 } = textOf(bytes);
  Object.assign(stage, { name, utf8, shipped, reply: null });
  element('name').value = name;
  element('name').readOnly = shipped;
  element('copy').hidden = !shipped;
  setText(view, text, shipped);
  const at = view.state.doc.line(Math.min(Math.max(line, 1), view.state.doc.lines)).from;
  view.dispatch({ selection: { anchor: at }, scrollIntoView: true });
  say(shipped ? `${name} ships with the game: it is read here; "Save a copy" makes it yours` : `editing ${name}`);
}

function shippedStages() {
  return storage.shippedStages(FS);
}

function freeName(stem) {
  const taken = new Set([...storage.shippedStages(FS), ...storage.keptStages(FS)]);
  for (let n = 1; ; n++) {
    const name = n === 1 ? `${stem}.lvl` : `${stem}-${n}.lvl`;
    if (!taken.has(name)) return name;
  }
}

function download() {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytesOf(view.state.doc.toString(), stage.utf8)]));
  link.download = stage.name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

async function copyLink() {
  const fragment = await linkFragment(stage.name, bytesOf(view.state.doc.toString(), stage.utf8));
  const url = new URL(fragment, window.location.href.replace(/[?#].*$/, '')).href;
  element('link').value = url;
  await navigator.clipboard?.writeText(url).catch(() => {});
  say(`the link (${url.length} characters) is copied, and under the editor`);
  return url;
}

async function openFile(file) {
  openStage(file.name, new Uint8Array(await file.arrayBuffer()), false);
}

function listStored() {
  const list = element('stored');
  const option = (name, group) => Object.assign(document.createElement('option'), { value: name, textContent: name,
    title: group });
  const saved = document.createElement('optgroup');
  saved.label = 'Your stages';
  saved.append(...storage.keptStages(FS).map((n) => option(n, 'kept in this browser')));
  const shipped = document.createElement('optgroup');
  shipped.label = 'Examples (read only)';
  shipped.append(...shippedStages().map((n) => option(n, 'ships with the game')));
  list.replaceChildren(option('', 'open a stage…'), saved, shipped);
  list.firstChild.textContent = 'Open from storage…';
}

function openStored(name, line) {
  const shipped = shippedStages().includes(name);
  if (!FS.analyzePath(`/stageData/${name}`).exists) return complain(`${name} is not among the stages`);
  openStage(name, FS.readFile(`/stageData/${name}`), shipped, line);
}

function wireControls() {
  element('new').addEventListener('click', () => openStage(freeName('new'), new Uint8Array(), false));
  element('open-file').addEventListener('change', (event) => {
    if (event.target.files[0]) openFile(event.target.files[0]).catch((e) => complain(`${e}`));
  });
  element('save').addEventListener('click', download);
  element('copy').addEventListener('click', () => {
    const name = freeName(stage.name.replace(/\.lvl$/, '-copy'));
    openStage(name, bytesOf(view.state.doc.toString(), stage.utf8), false);
  });
  element('name').addEventListener('change', () => {
    stage.name = element('name').value;
  });
  element('play').addEventListener('click', () => play(false));
  element('play-here').addEventListener('click', () => play(true));
  element('share').addEventListener('click', () => copyLink().catch((e) => complain(`${e}`)));
  element('stored').addEventListener('change', (event) => {
    if (event.target.value) openStored(event.target.value);
    event.target.value = '';
  });
  const pane = element('editor');
  pane.addEventListener('dragover', (event) => event.stopPropagation(), true);
  pane.addEventListener('drop', (event) => {
    event.preventDefault();
    event.stopPropagation();
    document.body.classList.remove('dropping');
    if (event.dataTransfer.files[0]) openFile(event.dataTransfer.files[0]).catch((e) => complain(`${e}`));
  }, true);
  // Escape does nothing in the game: here it gives the keys back to the editor.
  canvas.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') view.focus();
  });
}

// What the page opens first: a stage from a link, the stage being played, the one
// named after #open=, or a new one.
async function openFirst() {
  const linked = await stageOfFragment(window.location.hash);
  if (linked?.problem) {
    openStage(freeName('new'), new Uint8Array(), false);
    return complain(linked.problem);
  }
  if (linked) {
    const problem = storage.stageNameProblem(linked.name, shippedStages());
    if (problem) return complain(problem);
    await storage.keepStage(FS, linked.name, linked.bytes);
    window.location.hash = `#open=${encodeURIComponent(linked.name)}`;
    window.location.reload();
    return new Promise(() => {}); // the page starts again with the stage in the game's list
  }
  const query = new URLSearchParams(window.location.search);
  const open = /^#open=(.+)$/.exec(window.location.hash);
  if (query.has('stage')) return openStored(`${query.get('stage')}.lvl`, Number(query.get('from-line') ?? 1));
  if (open) return openStored(decodeURIComponent(open[1]));
  openStage(freeName('new'), new Uint8Array(), false);
}

const view = makeEditor(element('editor'), lint, [
  { key: 'Mod-Enter', run: () => (play(false), true) },
  { key: 'Shift-Mod-Enter', run: () => (play(true), true) },
  { key: 'Mod-Alt-p', run: () => (element('pattern').focus(), true) },
], showWhere);
wireControls();
wirePatternField(element('pattern'), element('pattern-said'), { view, ready: checkerReady,
  refusal: () => (stage.shipped ? `${stage.name} ships with the game: "Save a copy" first` : '') });
window.vornakAuthor = {
  view,
  stage,
  bytes: () => bytesOf(view.state.doc.toString(), stage.utf8),
  open: (name, bytes) => openStage(name, Uint8Array.from(bytes), false),
  copyLink,
  // The diagnostics shown, as line, column (from 1, in characters) and message.
  shown: () => {
    const found = [];
    forEachDiagnostic(view.state, (d, from) => {
      const line = view.state.doc.lineAt(from);
      found.push({ line: line.number, column: from - line.from + 1, severity: d.severity, message: d.message });
    });
    return found;
  },
  markedLine: () => markedLine(view),
  ready: false,
};
document.addEventListener('vornak-ready', () => {
  FS = window.Module.FS;
  listStored();
  followTheGame(view, window.Module);
  openFirst().then(() => {
    sayKeptNews();
    window.vornakAuthor.ready = true;
  }).catch((e) => complain(`${e}`));
});
