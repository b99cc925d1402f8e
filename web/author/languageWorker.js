// languageWorker.js: the Web Worker that runs the stage language server for the
// author's page: the same server as vornak-check --lsp, compiled into checker.js. The
// page sends an array of the protocol's messages, as JSON texts; the worker answers
// with one array of every message the server sent for them, in order.
const server = import(new URL('checker.js', self.location.href).href).then(({ default: start }) => start());

function serve(module, message) {
  const text = new TextEncoder().encode(`${message}\0`);
  const at = module._malloc(text.length);
  module.HEAPU8.set(text, at);
  try {
    return module.UTF8ToString(module._vornakServe(at)).split('\n').filter((sent) => sent);
  } finally {
    module._free(at);
  }
}

self.onmessage = async (event) => {
  const module = await server;
  self.postMessage(event.data.flatMap((message) => serve(module, message)));
};
