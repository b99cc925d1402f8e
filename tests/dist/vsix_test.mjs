// The VS Code extension's package as `make dist` writes it (VORNAK_VSIX): a zip whose
// extension/package.json names the stage language, its grammar, the play commands and
// the main that it holds, the bundled extension/dist/extension.js, and nothing of the
// extension's sources or packages (src/, node_modules/, the lockfile).
//   node --test vsix_test.mjs   (VORNAK_VSIX, VORNAK_VERSION set)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';

const vsix = process.env.VORNAK_VSIX;
const unzip = (...args) => {
  const run = spawnSync('unzip', [...args, vsix], { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(run.status, 0, `unzip ${args.join(' ')} ${vsix}: ${run.stderr}`);
  return run.stdout;
};
const entries = () => unzip('-Z1').split('\n').filter(Boolean);
const shipped = (path) => spawnSync('unzip', ['-p', vsix, path], { encoding: 'utf8', maxBuffer: 64 << 20 }).stdout;

test('a zip of the extension: its manifest, bundle, grammar and read-me, nothing else of the folder', () => {
  assert.deepEqual(entries().filter((entry) => entry.startsWith('extension/')).sort(), [
    'extension/dist/extension.js',
    'extension/language-configuration.json',
    'extension/package.json',
    'extension/readme.md',
    'extension/syntaxes/vornak-stage.tmLanguage.json',
  ]);
  for (const entry of entries()) assert.doesNotMatch(entry, /node_modules|(^|\/)src\/|package-lock/, entry);
});

test('its manifest names the language, the grammar, the commands and the main, at the game\'s version', () => {
  const manifest = JSON.parse(shipped('extension/package.json'));
  assert.equal(manifest.version, process.env.VORNAK_VERSION);
  assert.deepEqual(manifest.contributes.languages.map((language) => [language.id, language.extensions]), [['vornak-stage', ['.lvl']]]);
  const [grammar] = manifest.contributes.grammars;
  assert.equal(JSON.parse(shipped(`extension/${grammar.path.replace(/^\.\//, '')}`)).scopeName, grammar.scopeName);
  assert.deepEqual(manifest.contributes.commands.map((command) => command.command).sort(), ['vornak.playFromLine', 'vornak.playStage']);
  assert.equal(manifest.main, './dist/extension.js');
  assert.deepEqual(manifest.activationEvents, ['onLanguage:vornak-stage']);
});

test('the bundle carries the language client and leaves vscode to VS Code', () => {
  const bundle = shipped('extension/dist/extension.js');
  assert.match(bundle, /--lsp/);
  assert.match(bundle, /require\("vscode"\)/);
  assert.doesNotMatch(bundle, /require\("vscode-languageclient/);
});
