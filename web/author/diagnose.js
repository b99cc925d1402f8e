// diagnose.js: the game's own stage checker, compiled to wasm (checker.js beside the
// page), asked about the editor's bytes: its reply is the summary vornak-check prints
// of the same file. The same module holds the pattern library: pattern() gives
// vornak-pattern's lines. (The findings come from the language server, which runs
// from the same module in a worker: stageServer.js.)
let checker = null;

export async function loadChecker() {
  const url = new URL('checker.js', document.baseURI).href;
  const { default: start } = await import(url);
  checker = await start();
}

export function check(bytes, name) {
  const names = new TextEncoder().encode(`${name}\0`);
  const at = checker._malloc(bytes.length + names.length + 1);
  checker.HEAPU8.set(bytes, at);
  checker.HEAPU8.set(names, at + bytes.length);
  try {
    return JSON.parse(checker.UTF8ToString(checker._vornakCheck(at, bytes.length, at + bytes.length)));
  } finally {
    checker._free(at);
  }
}

// The words of a vornak-pattern command ("ring --count 12"): { text } or { error }.
export function pattern(command) {
  const words = new TextEncoder().encode(`${command}\0`);
  const at = checker._malloc(words.length);
  checker.HEAPU8.set(words, at);
  try {
    return JSON.parse(checker.UTF8ToString(checker._vornakPattern(at)));
  } finally {
    checker._free(at);
  }
}
