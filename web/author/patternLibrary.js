// patternLibrary.js: the pattern library of the game's own stage checker's module, compiled
// to wasm (checker.js beside the page): pattern() gives vornak-pattern's lines. (What
// the page says of the text comes from the language server, which runs from the same
// module in a worker: stageServer.js.)
let checker = null;

export async function loadChecker() {
  const url = new URL('checker.js', document.baseURI).href;
  const { default: start } = await import(url);
  checker = await start();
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
