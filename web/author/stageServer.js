// stageServer.js: the author's page as a client of the stage language server, the
// one every editor speaks to (vornak-check --lsp), here run in a Web Worker
// (languageWorker.js) through CodeMirror's own client. The text goes to the server as
// it is typed; what the page shows of it comes back: the findings with their quick
// fixes, each line's colours and each wait's length (colour.js), and the time in
// which the cursor's line is read.
import { LSPClient, LSPPlugin } from '@codemirror/lsp-client';
import { setDiagnostics } from '@codemirror/lint';
import { coloured, linesOfAnswer } from './colour.js';
import { complain } from '../message.js';

// The one document of the page: the stage in the editor, whatever its name.
const stageUri = 'file:///stageData/stage.lvl';
const severities = { 1: 'error', 2: 'warning', 3: 'info', 4: 'hint' };

function workerTransport(worker) {
  const handlers = new Set();
  worker.onmessage = (event) => {
    for (const handler of handlers) handler(event.data);
  };
  return {
    send: (message) => worker.postMessage(message),
    subscribe: (handler) => handlers.add(handler),
    unsubscribe: (handler) => handlers.delete(handler),
  };
}

const wholeText = (doc) => ({ start: { line: 0, character: 0 }, end: { line: doc.lines, character: 0 } });
const sameRange = (a, b) => a.start.line === b.start.line && a.start.character === b.start.character &&
  a.end.line === b.end.line && a.end.character === b.end.character;

// The quick fixes the server offers for FOUND, as the lint panel's actions.
function actionsOf(found, fixes, mapping) {
  return fixes.filter((fix) => fix.diagnostics?.some((d) => d.code === found.code && sameRange(d.range, found.range)))
    .map((fix) => ({
      name: fix.title,
      apply(view) {
        const edits = fix.edit.changes[stageUri].map((edit) => ({
          from: mapping.mapPosition(stageUri, edit.range.start), to: mapping.mapPosition(stageUri, edit.range.end),
          insert: edit.newText,
        }));
        view.dispatch({ changes: edits });
      },
    }));
}

function lintOf(found, fixes, mapping) {
  const line = found.range.start.line + 1;
  return {
    from: mapping.mapPosition(stageUri, found.range.start), to: mapping.mapPosition(stageUri, found.range.end, 1),
    severity: severities[found.severity] ?? 'error', source: found.code,
    message: `line ${line}: ${found.message} [${found.code}]`, actions: actionsOf(found, fixes, mapping),
  };
}

// After the findings of a version, the server's quick fixes, tokens and hints of that
// same text, all shown at once and mapped over what was typed since.
async function showAnswer(client, file, findings, onAnswer) {
  const textDocument = { uri: stageUri };
  const doc = file.doc;
  await client.withMapping(async (mapping) => {
    const [fixes, tokens, hints] = await Promise.all([
      findings.length > 0 ? client.request('textDocument/codeAction',
        { textDocument, range: wholeText(doc), context: { diagnostics: findings, only: ['quickfix'] } }) : [],
      client.request('textDocument/semanticTokens/full', { textDocument }),
      client.request('textDocument/inlayHint', { textDocument, range: wholeText(doc) }),
    ]);
    const view = file.getView();
    if (!view) return;
    const quickFixes = fixes.filter((action) => action.kind === 'quickfix');
    const lints = findings.map((found) => lintOf(found, quickFixes, mapping));
    view.dispatch(setDiagnostics(view.state, lints), { effects: coloured.of(linesOfAnswer(doc, tokens.data, hints)) });
    onAnswer(doc);
  });
}

function findingsHandler(onAnswer) {
  return {
    clientCapabilities: { textDocument: { publishDiagnostics: { versionSupport: true } } },
    notificationHandlers: {
      'textDocument/publishDiagnostics': (client, params) => {
        const file = client.workspace.getFile(params.uri);
        // A version typed over already: the findings of the newer one follow.
        if (!file || params.version !== file.version) return true;
        showAnswer(client, file, params.diagnostics, onAnswer).catch((error) => console.error(error));
        return true;
      },
    },
  };
}

// The server's client; ON_ANSWER(doc) is called each time the page shows an answer,
// with the text it was the answer on.
export function startStageServer(onAnswer) {
  const worker = new Worker(new URL('languageWorker.js', document.baseURI), { type: 'module' });
  worker.addEventListener('error', (event) => complain(`the checker could not be started: ${event.message ?? 'its worker failed'}`));
  const client = new LSPClient({ extensions: [findingsHandler(onAnswer)], timeout: 30000 });
  client.connect(workerTransport(worker));
  return client;
}

// The editor's extension: its text is the server's one document, sent on each change.
export function stageDocument(client) {
  return [client.plugin(stageUri, 'vornak-stage')];
}

// The changes typed so far, sent. Not before the server has started: the client
// would count them as sent and drop them.
export function sendChanges(view) {
  const client = LSPPlugin.get(view)?.client;
  return client ? client.initializing.then(() => client.sync()) : Promise.resolve();
}

// "line N: read in frame F (m:ss), U units" or "line N: not timed": the cursor's line,
// from the last sentence of the server's hover on it.
export async function whereText(view) {
  const plugin = LSPPlugin.get(view);
  const { number } = view.state.doc.lineAt(view.state.selection.main.head);
  if (!plugin) return null;
  await sendChanges(view);
  const hover = await plugin.client.request('textDocument/hover',
    { textDocument: { uri: stageUri }, position: { line: number - 1, character: 0 } });
  const time = /\nRead in (.*?)(?: \(frames count from 0[^)]*\))?\.$/.exec(hover?.contents?.value ?? '');
  return time ? `line ${number}: read in ${time[1]}` : `line ${number}: not timed`;
}
