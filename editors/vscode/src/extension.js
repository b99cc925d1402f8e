// extension.js: Vornak's stage files in VS Code. It starts the stage checker's
// language server (`vornak-check --lsp`, over standard input and output) for every
// stage file, and gives the commands that play the stage being edited in the game:
// from its start, or from the line under the cursor (`--from-line`); and the route the
// playtester found, from the server's lens after a save (`--replay`).
const { spawn } = require('node:child_process');
const path = require('node:path');
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

const language = 'vornak-stage';
// The server may offer this command itself (a code lens, a code action); the game is
// still started here, since the server starts no process.
const playFromLineCommand = 'vornak.playFromLine';
// The playtester's lens: its arguments are [REPLAY, FILE].
const watchRouteCommand = 'vornak.watchRoute';

let client;

// The program a setting names: a bare name is left to the system's PATH, a relative
// path is taken from the workspace folder of the file (or the first one).
function programOf(setting, uri) {
  const value = vscode.workspace.getConfiguration('vornak', uri).get(setting);
  if (path.isAbsolute(value) || !/[\\/]/.test(value)) return value;
  return path.join(folderOf(uri) ?? process.cwd(), value);
}

function folderOf(uri) {
  const folder = (uri && vscode.workspace.getWorkspaceFolder(uri)) ?? vscode.workspace.workspaceFolders?.[0];
  return folder?.uri.fsPath;
}

// The stage file and line a play command is for. The server passes the file's path
// (or a URI) and a line as the game counts it (from 1), or a position of the protocol (from 0);
// the palette and the menu pass nothing, which means the active editor's cursor.
function targetOf(args) {
  const [where, line] = args;
  if (where === undefined) {
    const editor = vscode.window.activeTextEditor;
    if (!editor || editor.document.languageId !== language) return null;
    return { uri: editor.document.uri, line: editor.selection.active.line + 1 };
  }
  const uri = typeof where !== 'string' ? where : path.isAbsolute(where) ? vscode.Uri.file(where) : vscode.Uri.parse(where);
  const number = typeof line === 'object' && line !== null ? line.line + 1 : line;
  return { uri, line: number };
}

// Starts the game on the file, detached so that it outlives the editor's command, its
// arguments given as they are (never through a shell). An unsaved stage is saved
// first: the game plays the file on disk.
async function play(target, fromLine) {
  if (!target) {
    vscode.window.showWarningMessage('Vornak: open a stage file (.lvl) to play it.');
    return;
  }
  if (target.uri.scheme !== 'file') {
    vscode.window.showWarningMessage('Vornak: save the stage to a file first; the game plays files.');
    return;
  }
  const open = vscode.workspace.textDocuments.find((document) => document.uri.toString() === target.uri.toString());
  if (open?.isDirty && !(await open.save())) return;
  const args = ['--stage-file', target.uri.fsPath];
  if (fromLine && Number.isInteger(target.line) && target.line > 0) args.push('--from-line', String(target.line));
  startGame(target.uri, args);
}

function startGame(uri, args) {
  const game = programOf('gamePath', uri);
  const child = spawn(game, args, {
    cwd: folderOf(uri) ?? path.dirname(uri.fsPath),
    detached: true,
    stdio: 'ignore',
  });
  child.on('error', (error) =>
    vscode.window.showErrorMessage(`Vornak: the game '${game}' did not start (${error.message}); see the setting vornak.gamePath.`),
  );
  child.unref();
}

const playFromLine = (...args) => play(targetOf(args), true);

// The route the playtester found through the stage, as the server's lens names it.
function watchRoute(replay, file) {
  if (typeof replay !== 'string' || typeof file !== 'string') {
    vscode.window.showWarningMessage('Vornak: a route without its replay and stage file.');
    return;
  }
  startGame(vscode.Uri.file(file), ['--replay', replay, '--stage-file', file]);
}

function startClient(context) {
  const serverOptions = { command: programOf('checkPath'), args: ['--lsp'], transport: TransportKind.stdio };
  const clientOptions = {
    documentSelector: [{ language }],
    middleware: {
      executeCommand: (command, args, next) => (command === playFromLineCommand ? playFromLine(...args) : next(command, args)),
    },
  };
  client = new LanguageClient('vornak', 'Vornak stage checker', serverOptions, clientOptions);
  context.subscriptions.push(client);
  return client.start();
}

async function activate(context) {
  context.subscriptions.push(
    vscode.commands.registerCommand('vornak.playStage', (...args) => play(targetOf(args), false)),
    vscode.commands.registerCommand(watchRouteCommand, watchRoute),
  );
  try {
    await startClient(context);
  } catch (error) {
    vscode.window.showWarningMessage(
      `Vornak: the stage checker did not start (${error.message}); see the setting vornak.checkPath. Play still works.`,
    );
  }
  // The client registers the command when the server offers it; otherwise it is ours.
  const offered = client?.initializeResult?.capabilities?.executeCommandProvider?.commands ?? [];
  if (!offered.includes(playFromLineCommand)) {
    context.subscriptions.push(vscode.commands.registerCommand(playFromLineCommand, playFromLine));
  }
}

function deactivate() {
  return client?.stop();
}

module.exports = { activate, deactivate };
