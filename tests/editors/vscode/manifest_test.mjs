// The extension's manifest (editors/vscode/package.json) hangs together: the language
// for *.lvl with its line comment, a grammar file that exists and scopes that
// language, every command with a title and a way to reach it, the two settings with
// their defaults, activation on the language, and a main that the build writes.
//   node --test manifest_test.mjs
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { extensionDir, manifest } from './stageGrammar.mjs';

const { contributes } = manifest;
const readJson = (file) => JSON.parse(readFileSync(`${extensionDir}${file}`, 'utf8'));

test('one language, vornak-stage, for *.lvl, with # as its line comment', () => {
  assert.equal(contributes.languages.length, 1);
  const [stage] = contributes.languages;
  assert.equal(stage.id, 'vornak-stage');
  assert.deepEqual(stage.extensions, ['.lvl']);
  assert.equal(readJson(stage.configuration).comments.lineComment, '#');
});

test('the grammar file exists and scopes the language under the name the manifest gives', () => {
  assert.equal(contributes.grammars.length, 1);
  const [grammar] = contributes.grammars;
  assert.equal(grammar.language, 'vornak-stage');
  assert.ok(existsSync(`${extensionDir}${grammar.path}`), grammar.path);
  assert.equal(readJson(grammar.path).scopeName, grammar.scopeName);
});

test('the two play commands, each with a title under Vornak, offered on stage files', () => {
  const titles = Object.fromEntries(contributes.commands.map((command) => [command.command, command.title]));
  assert.deepEqual(titles, { 'vornak.playStage': 'Play this stage', 'vornak.playFromLine': 'Play from this line' });
  for (const command of contributes.commands) assert.equal(command.category, 'Vornak', command.command);
  const offered = contributes.menus.commandPalette.map((item) => [item.command, item.when]);
  for (const command of Object.keys(titles)) assert.deepEqual(offered.find(([name]) => name === command), [command, 'editorLangId == vornak-stage']);
  const named = new Set(Object.keys(titles));
  for (const items of Object.values(contributes.menus)) {
    for (const item of items) assert.ok(named.has(item.command), `a menu names ${item.command}, which is not contributed`);
  }
});

test('the settings: the checker and the game, by name on PATH', () => {
  const settings = contributes.configuration.properties;
  assert.deepEqual(Object.keys(settings).sort(), ['vornak.checkPath', 'vornak.gamePath']);
  assert.equal(settings['vornak.checkPath'].default, 'vornak-check');
  assert.equal(settings['vornak.gamePath'].default, 'vornak');
  for (const setting of Object.values(settings)) assert.equal(setting.type, 'string');
});

test('activation on the language, and a main that the package ships', () => {
  assert.deepEqual(manifest.activationEvents, ['onLanguage:vornak-stage']);
  assert.equal(manifest.main, './dist/extension.js');
  assert.ok(manifest.files.includes('dist/extension.js'));
  for (const file of manifest.files.filter((name) => !name.startsWith('dist/'))) {
    assert.ok(existsSync(`${extensionDir}${file}`), file);
  }
  assert.ok(manifest.engines.vscode, 'engines.vscode');
  assert.ok(manifest.publisher, 'publisher');
});
