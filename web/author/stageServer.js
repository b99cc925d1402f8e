// stageServer.js: the author's page as a client of the stage language server, the
// one every editor speaks to (vornak-check --lsp), here run in a Web Worker
// (languageWorker.js) through CodeMirror's own client. The text goes to the server as
// it is typed; what the page shows of it comes back: the findings with their quick
// fixes, each line's colours and each wait's length (colour.js), and the time in
// which the cursor's line is read.
//
// The game runs on the page's own thread, and each message back waits for a gap
// between its frames: so a change and the questions about it go in one batch, and
// the answers come back in one.
import { LSPClient, LSPPlugin } from '@codemirror/lsp-client';
import { setDiagnostics } from '@codemirror/lint';
import { coloured, linesOfAnswer } from './colour.js';
import { complain } from '../message.js';

// The one document of the page: the stage in the editor, whatever its name.
const stageUri = 'file:///stageData/stage.lvl';
const textDocument = { uri: stageUri };
const severities = { 1: 'error', 2: 'warning', 3: 'info', 4: 'hint' };

// Messages sent in one turn of the page go to the worker as one array, and each
// array back is handed on whole.
function workerTransport(worker) {
  const handlers = new Set();
  let batch = null;
  worker.onmessage = (event) => {
    for (const message of event.data) for (const handler of handlers) handler(message);
  };
  return {
    send(message) {
      if (!batch) {
        batch = [];
        queueMicrotask(() => queueMicrotask(() => {
          worker.postMessage(batch);
          batch = null;
        }));
      }
      batch.push(message);
    },
    subscribe: (handler) => handlers.add(handler),
    unsubscribe: (handler) => handlers.delete(handler),
  };
}

// The findings the server last published, with their version. The server answers
// in order and a change's findings come before the answers to the questions sent
// after it: so once those answers are in, these are the findings of their text.
let published = { version: -1, diagnostics: [] };
const keepFindings = (client, params) => {
  published = params;
  return true;
};

const wholeText = (doc) => ({ start: { line: 0, character: 0 }, end: { line: doc.lines, character: 0 } });
const sameRange = (a, b) => a.start.line === b.start.line && a.start.character === b.start.character &&
  a.end.line === b.end.line && a.end.character === b.end.character;

// The quick fixes the server offers for FOUND (whose mark starts at FROM), as the
// lint panel's actions. Each edit is kept relative to the mark, which the editor
// moves with what is typed later.
function actionsOf(found, from, fixes, mapping) {
  return fixes.filter((fix) => fix.diagnostics?.some((d) => d.code === found.code && sameRange(d.range, found.range)))
    .map((fix) => {
      const edits = fix.edit.changes[stageUri].map((edit) => ({
        from: mapping.mapPosition(stageUri, edit.range.start) - from,
        to: mapping.mapPosition(stageUri, edit.range.end) - from, insert: edit.newText,
      }));
      return {
        name: fix.title,
        apply: (view, at) => view.dispatch({ changes: edits.map((e) => ({ ...e, from: at + e.from, to: at + e.to })) }),
      };
    });
}

function lintOf(found, fixes, mapping) {
  const line = found.range.start.line + 1;
  const from = mapping.mapPosition(stageUri, found.range.start);
  return {
    from, to: mapping.mapPosition(stageUri, found.range.end, 1),
    severity: severities[found.severity] ?? 'error', source: found.code,
    message: `line ${line}: ${found.message} [${found.code}]`, actions: actionsOf(found, from, fixes, mapping),
  };
}

let shownVersion = -1;
let answered = () => {}; // the page's, from startStageServer

// The server's findings, quick fixes, tokens and hints of the text as it was just
// sent, all shown at once, mapped over what was typed since, unless a newer answer
// came first.
function askAbout(client, file) {
  const { version, doc } = file;
  return client.withMapping(async (mapping) => {
    const [fixes, tokens, hints] = await Promise.all([
      client.request('textDocument/codeAction',
        { textDocument, range: wholeText(doc), context: { diagnostics: [], only: ['quickfix'] } }),
      client.request('textDocument/semanticTokens/full', { textDocument }),
      client.request('textDocument/inlayHint', { textDocument, range: wholeText(doc) }),
    ]);
    const view = file.getView();
    if (!view || version < shownVersion || published.version !== version) return;
    shownVersion = version;
    const quickFixes = fixes.filter((action) => action.kind === 'quickfix');
    const lints = published.diagnostics.map((found) => lintOf(found, quickFixes, mapping));
    const { legend } = client.serverCapabilities.semanticTokensProvider;
    const { spawnKinds } = client.serverCapabilities.experimental;
    view.dispatch(setDiagnostics(view.state, lints),
      { effects: coloured.of(linesOfAnswer(doc, { legend, spawnKinds }, tokens.data, hints)) });
    answered(doc);
  });
}

// The server's client; ON_ANSWER(doc) is called each time the page shows an answer,
// with the text it was the answer on.
export function startStageServer(onAnswer) {
  answered = onAnswer;
  const worker = new Worker(new URL('languageWorker.js', document.baseURI), { type: 'module' });
  worker.addEventListener('error', (event) => complain(`the checker could not be started: ${event.message ?? 'its worker failed'}`));
  const client = new LSPClient({ timeout: 30000, extensions: [{
    clientCapabilities: { textDocument: { publishDiagnostics: { versionSupport: true } } },
    notificationHandlers: { 'textDocument/publishDiagnostics': keepFindings },
  }] });
  client.connect(workerTransport(worker));
  return client;
}

// The editor's extension: its text is the server's one document, sent on each change.
export function stageDocument(client) {
  return [client.plugin(stageUri, 'vornak-stage')];
}

// The changes typed so far, sent, with the questions about the text (once for each
// version, the first, as the editor opened it, included). Not before the server has
// started: the client would count the changes as sent and drop them.
let askedVersion = -1;
export async function sendChanges(view) {
  const client = LSPPlugin.get(view)?.client;
  if (!client) return;
  await client.initializing;
  client.sync();
  const file = client.workspace.getFile(stageUri);
  if (!file || file.version === askedVersion) return;
  askedVersion = file.version;
  askAbout(client, file).catch((error) => console.error(error));
}

// "line N: read in frame F (m:ss), U units" or "line N: not timed": the cursor's line,
// from the last sentence of the server's hover on it.
export async function whereText(view) {
  const plugin = LSPPlugin.get(view);
  const { number } = view.state.doc.lineAt(view.state.selection.main.head);
  if (!plugin) return null;
  await sendChanges(view);
  const hover = await plugin.client.request('textDocument/hover',
    { textDocument, position: { line: number - 1, character: 0 } });
  const time = /\nRead in (.*?)(?: \(frames count from 0[^)]*\))?\.$/.exec(hover?.contents?.value ?? '');
  return time ? `line ${number}: read in ${time[1]}` : `line ${number}: not timed`;
}
