// main.js: the author's page (author.html). The stage's text on the left, checked by
// the game's own checker as it is typed; the game on the right (page.js runs it as on
// the game's page). Play writes the text to the browser's storage, which the game's
// stage folder is filled from, and starts the page again on that stage, from its
// beginning or from the line under the cursor (--from-line). Playtest plays the text
// as vornak-playtest does, in a worker, and then the route it found as a replay in
// the game (playtest.js). What the page says of the text as it is typed (its findings
// and their fixes, its colours, the time of the cursor's line) is the stage language
// server's, as in every editor (stageServer.js). Files open from disk or from storage,
// save as downloads, and travel in links. What is typed is kept as it is typed
// (keep.js), so that nothing opened over it or a reload loses it.
import { textOf, bytesOf } from './bytes.js';
import { loadChecker } from './patternLibrary.js';
import { cursorLine, makeEditor, setText, showAt, topLine } from './editor.js';
import { sendChanges, stageDocument, startStageServer, whereText } from './stageServer.js';
import { forEachDiagnostic } from '@codemirror/lint';
import * as keep from './keep.js';
import { linkFragment, stageOfFragment } from './link.js';
import { followTheGame, markedLine } from './nextLine.js';
import { wirePatternField } from './patternField.js';
import { wirePlaytest, showKeptResult } from './playtest.js';
import { complain, say, sayAfterRestart, sayKeptNews } from '../message.js';
import { fileSizeProblem } from '../sizeBound.js';
import * as storage from '../storage.js';

const element = (id) => document.getElementById(id);
const canvas = element('canvas');
let FS = null;
// The stage in the editor: its file name (none before the first), whether it is UTF-8,
// whether it ships with the game (and so is only read here), and the language
// server's last summary of it.
const stage = { name: null, utf8: true, shipped: false, reply: null };
const checkerReady = loadChecker().catch((error) => complain(`the checker could not be loaded: ${error}`));
// The text the server's last answer shown was on; with it, the summary line of the
// text, as vornak-check prints it.
let answeredText = null;
const server = startStageServer((doc, summary) => {
  answeredText = doc;
  stage.reply = { summary };
  element('summary').textContent = summary.line;
}, () => stage.name);

// The frame and time of the timed line under the cursor; an answer overtaken by a
// later move is dropped.
let whereAsked = 0;
async function showWhere(view) {
  const asked = ++whereAsked;
  const text = await whereText(view).catch(() => null);
  if (text !== null && asked === whereAsked) element('where').textContent = text;
}

function address(query) {
  const tests = new URLSearchParams(window.location.search).has('frame-log') ? '&frame-log' : '';
  return `author.html?${query}${tests}`;
}

// The text kept in the browser's storage, where the game's stages are filled from on
// the page's next start; the problem when its name cannot be kept.
async function keepForTheGame() {
  if (stage.shipped) return '';
  const problem = storage.stageNameProblem(stage.name, shippedStages());
  if (problem) return problem;
  await storage.keepStage(FS, stage.name, bytesOf(view.state.doc.toString(), stage.utf8));
  keep.dropDraft(stage.name); // the kept stage holds the text now
  return '';
}

// Plays the text, from its beginning or from the line under the cursor.
async function play(fromCursor) {
  if (!FS) return complain('the game is still loading');
  if (!nameTaken()) return;
  // Either start waits on its moment for the player's key, the keys being in the editor.
  const from = fromCursor ? `&from-line=${cursorLine(view)}` : '&wait';
  const problem = await keepForTheGame();
  if (problem) return complain(problem);
  // The game names a stage by its file name without .lvl, as its title lists it.
  window.location.href = address(`stage=${encodeURIComponent(stage.name.replace(/\.lvl$/, ''))}${from}`);
}

// The route Playtest found on the text, played by the game as a replay of it: the
// text is kept as Play keeps it, the route in the game's replays, and the page starts
// again on it.
async function watchRoute(name, { report, replay }) {
  if (!FS) throw new Error('the game is still loading');
  const problem = await keepForTheGame();
  if (problem) throw new Error(problem);
  FS.writeFile(`/replays/${report.replay}`, replay);
  await storage.save(FS);
  sayAfterRestart(`playing the route Playtest found on ${name} (${report.replay} in Replays)`);
  window.location.href = address(`replay=${encodeURIComponent(report.replay)}`);
}

// Opens BYTES as stage NAME, the cursor and view at WHERE ({ cursor, topLine } or
// { line }); HOW says where the text came from. The stage left keeps its draft.
function openStage(name, bytes, shipped, where = { line: 1 }, how = '') {
  const left = leaveStage(name);
  const { text, utf8 } = textOf(bytes);
  Object.assign(stage, { name, utf8, shipped, reply: null });
  element('name').readOnly = shipped;
  element('copy').hidden = !shipped;
  setText(view, text, shipped, !utf8);
  if (where.cursor !== undefined) showAt(view, where.cursor, where.topLine);
  else showAt(view, view.state.doc.line(Math.min(Math.max(where.line, 1), view.state.doc.lines)).from, where.line);
  keepWhere();
  const opened = shipped ? `${name} ships with the game: it is read here; "Save a copy" makes it yours` : `editing ${name}`;
  showName(`${opened}${how}${utf8 ? '' : bytesWord}${left}`);
}

const bytesWord = ' (not UTF-8: each character is one byte of the file, and only characters of one byte can be typed)';

// A character the editor refused in a text of bytes.
function refusedCharacter(character) {
  complain(`'${character}' cannot be written in ${stage.name}, which is not UTF-8: each character of it is one byte`);
}

// The stage's name in the name field and the page's title; LINE said.
function showName(line) {
  element('name').value = stage.name;
  document.title = `${stage.name} · Vornak: the author's page`;
  say(line);
  if (FS) listStored();
}

// Before another stage, NEXT, opens: a draft of the one in the editor stays if it is
// nowhere else (the word on it returned), and is dropped if Save downloaded it.
function leaveStage(next) {
  const draft = stage.name === null || stage.name === next ? null : keep.draftOf(stage.name);
  if (!draft) return '';
  if (draft.saved) {
    keep.dropDraft(stage.name);
    return '';
  }
  return `; your changes to ${stage.name} are kept as a draft in "Open from storage"`;
}

// Each edit kept at once as the stage's draft, not yet saved.
function keepEdit() {
  keepDraft(false);
}

function keepDraft(saved) {
  if (stage.shipped || stage.name === null) return;
  const problem = keep.keepDraft(stage.name, { text: view.state.doc.toString(), utf8: stage.utf8, saved });
  if (problem) complain(problem);
}

// Where the author is, for a reload or a Play to come back to.
function keepWhere() {
  if (stage.name === null) return;
  keep.keepEditing({ name: stage.name, cursor: view.state.selection.main.head, topLine: topLine(view) });
}

// Where the author is, kept once the key that moved the cursor has gone to the server:
// reading the view's place makes the browser lay the editor out at once, which the
// key's findings would wait behind. Leaving the page keeps it first.
let whereKept = true;
function keepWhereSoon() {
  if (!whereKept) return;
  whereKept = false;
  setTimeout(keepWhereNow, 0);
}
function keepWhereNow() {
  if (whereKept) return;
  whereKept = true;
  keepWhere();
}
window.addEventListener('pagehide', keepWhereNow);

// Where to come back to on stage NAME: where the author was on it, or LINE.
function whereOn(name, line = 1) {
  const was = keep.editing();
  return was?.name === name ? was : { line };
}

function shippedStages() {
  return storage.shippedStages(FS);
}

function freeName(stem) {
  const taken = new Set([...storage.shippedStages(FS), ...storage.keptStages(FS), ...keep.unsavedDrafts(), stage.name]);
  for (let n = 1; ; n++) {
    const name = n === 1 ? `${stem}.lvl` : `${stem}-${n}.lvl`;
    if (!taken.has(name)) return name;
  }
}

function download() {
  const name = storage.stageFileName(stage.name);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytesOf(view.state.doc.toString(), stage.utf8)]));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  if (keep.draftOf(stage.name)) keepDraft(true);
  say(`saved ${name} to your downloads`);
}

// A new name typed in the name field: a stage's file name, not another stage's. False
// when it is refused.
function rename() {
  const name = storage.stageFileName(element('name').value);
  const problem = name === stage.name ? '' : storage.stageNameProblem(name, shippedStages()) || takenProblem(name);
  if (problem) {
    element('name').value = stage.name;
    complain(problem);
    return false;
  }
  if (name !== stage.name) {
    keep.dropDraft(stage.name);
    stage.name = name;
    keepDraft(false); // the text under its new name is nowhere else yet
    keepWhere();
    sendChanges(view, true); // the summary line names the file
  }
  showName(`editing ${name}`);
  return true;
}

// A name typed but not yet taken (the chord plays from the field): taken first.
function nameTaken() {
  return stage.shipped || element('name').value === stage.name || rename();
}

function takenProblem(name) {
  const yours = storage.keptStages(FS).includes(name) || keep.draftOf(name)?.saved === false;
  return yours ? `${name} is the name of another stage of yours: give this one another name` : '';
}

async function copyLink() {
  const fragment = await linkFragment(stage.name, bytesOf(view.state.doc.toString(), stage.utf8));
  const url = new URL(fragment, window.location.href.replace(/[?#].*$/, '')).href;
  element('link').value = url;
  await navigator.clipboard?.writeText(url).catch(() => {});
  say(`the link (${url.length} characters) is copied, and under the editor`);
  return url;
}

// A file from disk, refused from its size alone when too large. It opens under a name
// of its own when its name has a draft, which it would overwrite, and is kept as a
// draft already saved, for a reload to come back to.
async function openFile(file) {
  const tooLarge = fileSizeProblem(file.name, file.size);
  if (tooLarge) return complain(tooLarge);
  const named = storage.stageFileName(file.name);
  const name = keep.draftOf(named)?.saved === false ? freeName(named.replace(/\.lvl$/, '')) : named;
  openStage(name, new Uint8Array(await file.arrayBuffer()), false, { line: 1 },
    name === named ? '' : ` (${named} has a draft of yours)`);
  keepDraft(true);
}

function listStored() {
  const list = element('stored');
  const option = (name, group) => Object.assign(document.createElement('option'), { value: name, textContent: name,
    title: group });
  const saved = document.createElement('optgroup');
  const drafts = keep.unsavedDrafts();
  const unsaved = document.createElement('optgroup');
  unsaved.label = 'Drafts (typed, not yet played or saved)';
  unsaved.append(...drafts.map((n) => option(n, 'what you typed last')));
  saved.label = 'Your stages';
  saved.append(...storage.keptStages(FS).filter((n) => !drafts.includes(n)).sort().map((n) => option(n, 'kept in this browser')));
  const shipped = document.createElement('optgroup');
  shipped.label = 'Examples (read only)';
  shipped.append(...shippedStages().sort().map((n) => option(n, 'ships with the game')));
  list.replaceChildren(option('', 'open a stage…'), unsaved, saved, shipped);
  list.firstChild.textContent = 'Open from storage…';
}

// A stage kept in storage, or its draft, which is what the author typed last.
function openStored(name, where = whereOn(name)) {
  const draft = keep.draftOf(name);
  if (draft) return openStage(name, bytesOf(draft.text, draft.utf8), false, where, draftWord(name, draft));
  const shipped = shippedStages().includes(name);
  if (!FS.analyzePath(`/stageData/${name}`).exists) return complain(`${name} is not among the stages`);
  openStage(name, FS.readFile(`/stageData/${name}`), shipped, where);
}

function draftWord(name, draft) {
  if (draft.saved) return '';
  return storage.keptStages(FS).includes(name) ? ' (your draft, newer than the stage Play kept)' : ' (your draft)';
}

// "Save a copy" of a shipped stage: the copy is the author's, kept as a draft at once.
function saveCopy() {
  const name = freeName(stage.name.replace(/\.lvl$/, '-copy'));
  openStage(name, bytesOf(view.state.doc.toString(), stage.utf8), false, whereOn(stage.name));
  keepDraft(false);
}

function wireControls() {
  // A new stage is for typing: the keys go to the editor, not stay on the button.
  element('new').addEventListener('click', () => {
    openStage(freeName('new'), new Uint8Array(), false);
    view.focus();
  });
  element('open-file').addEventListener('change', (event) => {
    if (event.target.files[0]) openFile(event.target.files[0]).catch((e) => complain(`${e}`));
  });
  element('save').addEventListener('click', download);
  element('copy').addEventListener('click', saveCopy);
  element('name').addEventListener('change', rename);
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
// named after #open=, the one being edited before a reload, what was typed while the
// page loaded, or a new one.
async function openFirst(early) {
  const linked = await stageOfFragment(window.location.hash);
  if (linked?.problem) {
    openStage(early ?? freeName('new'), early ? bytesOf(keep.draftOf(early).text, true) : new Uint8Array(), false);
    return complain(linked.problem);
  }
  if (linked) return keepLinked(linked);
  const query = new URLSearchParams(window.location.search);
  const open = /^#open=(.+)$/.exec(window.location.hash);
  if (query.has('stage')) {
    const name = `${query.get('stage')}.lvl`;
    return openStored(name, whereOn(name, Number(query.get('from-line') ?? 1)));
  }
  if (open) return openStored(decodeURIComponent(open[1]));
  if (early) return openStored(early);
  const was = keep.editing();
  if (was && (keep.draftOf(was.name) || FS.analyzePath(`/stageData/${was.name}`).exists)) return openStored(was.name, was);
  openStage(freeName('new'), new Uint8Array(), false);
}

// What was typed before the page was ready, when the editor had no stage yet: kept as
// a draft of a new stage, whose name is returned (null when nothing was typed).
function keepEarlyText() {
  const early = view.state.doc.toString();
  if (!early) return null;
  const name = freeName('new');
  const problem = keep.keepDraft(name, { text: early, utf8: true, saved: false });
  if (problem) complain(problem);
  return name;
}

// A link's stage under a name the page takes: a name the page refuses (a path, no
// .lvl) is made into one, a shipped stage's name gains a number unless the link
// carries that stage as it ships. The name, the stage shipped, and why it changed.
function linkedName(linked) {
  const shipped = shippedStages();
  if (shipped.includes(linked.name) && sameAsShipped(linked)) return { name: linked.name, shipped: true, why: '' };
  const why = storage.stageNameProblem(linked.name, shipped);
  if (!why) return { name: linked.name, shipped: false, why };
  const stem = linked.name.split(/[/\\]/).pop().replace(/[\x00-\x1f\x7f]/g, '').replace(/^\.+/, '').replace(/\.lvl$/, '');
  const made = storage.stageFileName(stem || 'linked');
  const name = storage.stageNameProblem(made, shipped) ? freeName(made.replace(/\.lvl$/, '') || 'linked') : made;
  return { name: storage.stageNameProblem(name, shipped) ? freeName('linked') : name, shipped: false, why };
}

// A linked stage joins the kept ones, under a name of its own if the author has a
// stage or a draft of that name already, and the page starts again on it. The stage in
// the editor stays a draft; a name changed is said.
let followingLink = false;
async function keepLinked(linked) {
  const taken = linkedName(linked);
  const left = leaveStage(taken.name);
  const renamed = taken.why ? `${taken.why}: the link's stage is kept as ${taken.name}` : '';
  if (taken.shipped) return openStored(taken.name); // read here, as it ships
  const name = takenProblem(taken.name) && !sameAsKept({ name: taken.name, bytes: linked.bytes })
    ? freeName(taken.name.replace(/\.lvl$/, '')) : taken.name;
  await storage.keepStage(FS, name, linked.bytes);
  const news = [renamed || (name !== linked.name ? `the link's ${linked.name} is kept as ${name}` : ''), left.replace(/^; /, ''),
    earlyWord].filter((w) => w).join('; ');
  if (news) sayAfterRestart(news);
  followingLink = true;
  window.location.hash = `#open=${encodeURIComponent(name)}`;
  window.location.reload();
  return new Promise(() => {}); // the page starts again with the stage in the game's list
}

// A link or an #open= given to the page while it is open (a link opened in this tab,
// where only the fragment changed): followed as on the page's first start.
async function followFragment() {
  if (followingLink || !window.vornakAuthor.ready) return;
  const linked = await stageOfFragment(window.location.hash);
  if (linked?.problem) return complain(linked.problem);
  if (linked) return keepLinked(linked);
  const open = /^#open=(.+)$/.exec(window.location.hash);
  if (open && decodeURIComponent(open[1]) !== stage.name) openStored(decodeURIComponent(open[1]));
}

function sameAsShipped({ name, bytes }) {
  const kept = FS.readFile(`/stageData/${name}`);
  return kept.length === bytes.length && kept.every((byte, i) => byte === bytes[i]);
}

function sameAsKept({ name, bytes }) {
  const path = `/stageData/${name}`;
  if (keep.draftOf(name) || !FS.analyzePath(path).exists) return false;
  const kept = FS.readFile(path);
  return kept.length === bytes.length && kept.every((byte, i) => byte === bytes[i]);
}

// Ctrl+Enter plays and Shift+Ctrl+Enter plays from the cursor's line wherever the focus
// is. This is the window's first key listener (author.js runs before page.js and the
// game): it takes the chord's Enter before the game's input sees it, so that no key is
// left held in the game when the page stays.
function takePlayChords() {
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !(event.ctrlKey || event.metaKey) || event.altKey) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) play(event.shiftKey);
  }, true);
}

// The stage Play started plays on while the author is in the editor, as a try a save
// started does on the desktop: the game's canvas losing the focus is kept from the game
// (which would pause) until the game has had the focus again. Like the chords', this
// listener comes before the game's own.
let playsOn = false;
function playOnInTheEditor() {
  window.addEventListener('blur', (event) => {
    if (playsOn && event.target === canvas) event.stopImmediatePropagation();
  }, true);
}

// After the first stage opens: the keys in the editor, and a stage that Play started
// (or a route that Playtest found) plays on there.
function keysToTheEditor() {
  const query = new URLSearchParams(window.location.search);
  playsOn = query.has('stage') || query.has('replay');
  view.focus();
  canvas.addEventListener('focus', () => {
    playsOn = false;
  }, { once: true });
}

// A finding clicked in the lint panel: the cursor at it (the panel selects it) and the
// keys back in the editor, which the panel's list would otherwise keep until Enter.
function followClickedFinding() {
  view.dom.addEventListener('click', (event) => {
    if (!event.target.closest('.cm-panel-lint li')) return;
    view.dispatch({ selection: { anchor: view.state.selection.main.from } });
    view.focus();
  });
}

takePlayChords();
playOnInTheEditor();
const view = makeEditor(element('editor'), { extension: stageDocument(server), changed: (v) => sendChanges(v) }, [
  { key: 'Mod-Alt-p', run: () => (element('pattern').focus(), true) },
], (v) => {
  showWhere(v);
  keepWhereSoon();
}, keepEdit, refusedCharacter);
sendChanges(view); // the text the editor opens with, asked about too
view.scrollDOM.addEventListener('scroll', keepWhere);
followClickedFinding();
wireControls();
const playtest = wirePlaytest(view, { takeName: () => (FS ? nameTaken() && stage.name : complain('the page is still loading')) || null,
  name: () => stage.name, bytes: () => bytesOf(view.state.doc.toString(), stage.utf8), watchRoute });
wirePatternField(element('pattern'), element('pattern-said'), { view, ready: checkerReady,
  refusal: () => (stage.shipped ? `${stage.name} ships with the game: "Save a copy" first` : '') });
window.vornakAuthor = {
  view,
  stage,
  bytes: () => bytesOf(view.state.doc.toString(), stage.utf8),
  open: (name, bytes) => openStage(name, Uint8Array.from(bytes), false),
  copyLink,
  linkStage: stageOfFragment,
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
  // Whether what the page shows is the server's answer on the text as it is now.
  answered: () => answeredText === view.state.doc,
  playtest,
  ready: false,
};
// Said once the first stage is open: where what was typed while the page loaded went.
let earlyWord = '';
document.addEventListener('vornak-ready', () => {
  FS = window.Module.FS;
  listStored();
  followTheGame(view, window.vornak.game);
  const early = keepEarlyText();
  if (early) earlyWord = `what you typed while the page loaded is kept as ${early}, a draft in "Open from storage"`;
  openFirst(early).catch((e) => {
    if (stage.name === null) openStage(early ?? freeName('new'), new Uint8Array(), false);
    complain(`${e}`);
  }).then(() => {
    playtest.last = showKeptResult(view, stage.name) ?? playtest.last;
    if (!sayKeptNews() && earlyWord && stage.name !== early) say(`${element('message').textContent}; ${earlyWord}`);
    earlyWord = '';
    keysToTheEditor();
    window.vornakAuthor.ready = true;
  }).catch((e) => complain(`${e}`));
});
window.addEventListener('hashchange', () => followFragment().catch((e) => complain(`${e}`)));
