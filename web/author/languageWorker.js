// languageWorker.js: the Web Worker that runs the stage language server for the
// author's page: the same server as vornak-check --lsp, compiled into checker.js. Each
// message in is one of the protocol's, as JSON text; each message out is one of the
// server's answers, in the order the server sent them.
const server = import(new URL('checker.js', self.location.href).href).then(({ default: start }) => start());

self.onmessage = async (event) => {
  const module = await server;
  const text = new TextEncoder().encode(`${event.data}\0`);
  const at = module._malloc(text.length);
  module.HEAPU8.set(text, at);
  try {
    const sent = module.UTF8ToString(module._vornakServe(at));
    for (const message of sent.split('\n')) if (message) self.postMessage(message);
  } finally {
    module._free(at);
  }
};
