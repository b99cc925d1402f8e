// The extension's code (editors/vscode/src/extension.js) against a stand-in of VS Code
// and of the language client, since VS Code itself does not run here: it starts the
// checker's language server on stdio, and its play commands start the game as a
// detached process with the stage file and line as arguments, never through a shell,
// whether the server offers vornak.playFromLine or not, and when the server does not
// start at all; the playtester's lens plays its route (--replay REPLAY --stage-file FILE).
//   node --test extension_test.mjs
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import Module, { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { extensionDir, manifest, missingPackages } from './stageGrammar.mjs';

if (missingPackages) console.error(missingPackages);
const scratch = mkdtempSync(join(tmpdir(), 'vornak-extension-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

// A game that writes whether it leads a process group of its own (detached from the
// editor's) and the arguments it was given, one a line, then renames the file into
// place, so that a test sees it whole.
function fakeGame(folder) {
  mkdirSync(folder, { recursive: true });
  const game = join(folder, 'game');
  writeFileSync(game, `#!/bin/sh
{ [ "$(cut -d' ' -f5 /proc/$$/stat)" = $$ ] && echo detached || echo attached; printf '%s\\n' "$@"; } > "$0.args.tmp"
mv "$0.args.tmp" "$0.args"
`);
  chmodSync(game, 0o755);
  return game;
}

// Waits until CHECK() holds, polling; fails saying WHAT after 20 s.
async function until(what, check) {
  const deadline = Date.now() + 20000;
  while (!check()) {
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

async function argumentsOf(game) {
  await until(`${game} to be started`, () => existsSync(`${game}.args`));
  return readFileSync(`${game}.args`, 'utf8').split('\n').slice(0, -1);
}

const uriOf = (fsPath) => ({ scheme: 'file', fsPath, toString: () => `file://${fsPath}` });

// VS Code as far as the extension uses it, and a language client whose server offers
// the play command or not, or does not start.
function standIn({ folder, settings, server, editor, documents = [] }) {
  const seen = { commands: new Map(), messages: [], clients: [] };
  const vscode = {
    Uri: { parse: (text) => uriOf(decodeURIComponent(new URL(text).pathname)), file: (fsPath) => uriOf(fsPath) },
    workspace: {
      // A setting not given has the manifest's default, as in VS Code.
      getConfiguration: () => ({
        get: (name) => settings[name] ?? manifest.contributes.configuration.properties[`vornak.${name}`].default,
      }),
      getWorkspaceFolder: () => ({ uri: { fsPath: folder } }),
      workspaceFolders: [{ uri: { fsPath: folder } }],
      textDocuments: documents,
    },
    window: {
      activeTextEditor: editor,
      showWarningMessage: (text) => seen.messages.push(text),
      showErrorMessage: (text) => seen.messages.push(text),
    },
    commands: {
      registerCommand(name, run) {
        assert.ok(!seen.commands.has(name), `${name} registered twice`);
        seen.commands.set(name, run);
        return { dispose() {} };
      },
    },
  };
  class LanguageClient {
    constructor(id, name, serverOptions, clientOptions) {
      Object.assign(this, { serverOptions, clientOptions });
      seen.clients.push(this);
    }
    async start() {
      if (server === 'missing') throw new Error('spawn vornak-check ENOENT');
      const commands = server === 'offers' ? ['vornak.playFromLine'] : [];
      this.initializeResult = { capabilities: { executeCommandProvider: { commands } } };
      // As the client's command feature does: the command goes through the middleware.
      for (const command of commands) {
        vscode.commands.registerCommand(command, (...args) =>
          this.clientOptions.middleware.executeCommand(command, args, () => assert.fail('sent to the server')),
        );
      }
    }
    stop() {}
  }
  return { seen, vscode, client: { LanguageClient, TransportKind: { stdio: 0 } } };
}

// The extension activated against a stand-in, as a fresh module each time.
async function activated(options) {
  const fake = standIn(options);
  const require = createRequire(import.meta.url);
  const main = require.resolve(`${extensionDir}src/extension.js`);
  delete require.cache[main];
  const load = Module._load;
  Module._load = function (request, ...rest) {
    if (request === 'vscode') return fake.vscode;
    if (request === 'vscode-languageclient/node') return fake.client;
    return load.call(this, request, ...rest);
  };
  try {
    await require(main).activate({ subscriptions: [] });
  } finally {
    Module._load = load;
  }
  return fake.seen;
}

const stage = join(scratch, 'drafts', 'boss $(echo no); rm.lvl');
mkdirSync(join(scratch, 'drafts'), { recursive: true });
writeFileSync(stage, 'Sleep/60\n');
const cursorAt = (line) => ({ document: { uri: uriOf(stage), languageId: 'vornak-stage' }, selection: { active: { line } } });

const cases = [
  { name: 'the palette, no server command: the cursor line', server: 'silent', command: 'vornak.playFromLine', args: [], line: '8' },
  { name: 'the server offers it: its URI and line', server: 'offers', command: 'vornak.playFromLine', args: [`file://${encodeURI(stage)}`, 12], line: '12' },
  { name: 'the server offers it: a protocol position', server: 'offers', command: 'vornak.playFromLine', args: [`file://${encodeURI(stage)}`, { line: 11, character: 3 }], line: '12' },
  { name: 'no server at all: the line still plays', server: 'missing', command: 'vornak.playFromLine', args: [], line: '8' },
  { name: 'the whole stage', server: 'silent', command: 'vornak.playStage', args: [] },
];

for (const [index, { name, server, command, args, line }] of cases.entries()) {
  test(`play: ${name}`, { skip: missingPackages }, async () => {
    const game = fakeGame(join(scratch, `case${index}`));
    const seen = await activated({ folder: scratch, server, editor: cursorAt(7), settings: { gamePath: game } });
    assert.deepEqual([...seen.commands.keys()].sort(), ['vornak.playFromLine', 'vornak.playStage', 'vornak.watchRoute']);
    await seen.commands.get(command)(...args);
    assert.deepEqual(await argumentsOf(game), ['detached', '--stage-file', stage, ...(line ? ['--from-line', line] : [])]);
    assert.equal(seen.messages.length, server === 'missing' ? 1 : 0, seen.messages.join('\n'));
  });
}

test("the playtester's lens: the route through the stage", { skip: missingPackages }, async () => {
  const game = fakeGame(join(scratch, 'watch'));
  const seen = await activated({ folder: scratch, server: 'silent', settings: { gamePath: game } });
  const route = join(scratch, 'vornak-route-ab12cd.keys');
  await seen.commands.get('vornak.watchRoute')(route, stage);
  assert.deepEqual(await argumentsOf(game), ['detached', '--replay', route, '--stage-file', stage]);
  await seen.commands.get('vornak.watchRoute')();
  assert.deepEqual(seen.messages, ['Vornak: a route without its replay and stage file.']);
});

test('the server: vornak-check --lsp on stdio, for stage files, from the setting', { skip: missingPackages }, async () => {
  const seen = await activated({ folder: scratch, server: 'silent', settings: { checkPath: 'build/vornak-check' } });
  const [client] = seen.clients;
  assert.deepEqual(client.serverOptions, { command: join(scratch, 'build/vornak-check'), args: ['--lsp'], transport: 0 });
  assert.deepEqual(client.clientOptions.documentSelector, [{ language: 'vornak-stage' }]);
});

test('a relative game path is taken from the workspace folder; an unsaved stage is saved first', { skip: missingPackages }, async () => {
  const game = fakeGame(join(scratch, 'build'));
  let saved = false;
  const documents = [{ uri: uriOf(stage), isDirty: true, save: async () => (saved = true) }];
  const seen = await activated({ folder: scratch, server: 'silent', editor: cursorAt(0), documents, settings: { gamePath: 'build/game' } });
  await seen.commands.get('vornak.playFromLine')();
  assert.deepEqual(await argumentsOf(game), ['detached', '--stage-file', stage, '--from-line', '1']);
  assert.ok(saved);
});

test('a game that does not start is said in one message; no stage open is said too', { skip: missingPackages }, async () => {
  const seen = await activated({ folder: scratch, server: 'silent', editor: cursorAt(0), settings: { gamePath: join(scratch, 'no-such-game') } });
  await seen.commands.get('vornak.playStage')();
  await until('a message', () => seen.messages.length > 0);
  assert.match(seen.messages[0], /the game '.*no-such-game' did not start .*vornak\.gamePath/);
  const idle = await activated({ folder: scratch, server: 'silent', editor: undefined, settings: {} });
  await idle.commands.get('vornak.playFromLine')();
  assert.deepEqual(idle.messages, ['Vornak: open a stage file (.lvl) to play it.']);
});
