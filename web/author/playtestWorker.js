// playtestWorker.js: the Web Worker that runs Playtest for the author's page: the
// playtester of vornak-playtest compiled into playtester.js, on the stage's bytes the
// page sends ({ name, bytes, skill }). It plays a slice of time at a time and looks at
// its messages between two slices, so that a stop ({ stop: true }) is heard between two
// changes of the play. It posts { progress } after each slice, then { result } (the
// report, its verdict, the route as a replay, each second's line and the seconds
// spent playing) or { problem }.
// A worker plays one stage: the page starts a new one for each playtest.
const slice = 50; // milliseconds of play between two looks at the messages
let stopAsked = false;
let started = false;

// A turn of the worker's event loop, so that a message sent meanwhile is handled.
function nextTurn() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });
}

function text(module, at) {
  return module.UTF8ToString(at);
}

function start(module, { name, bytes, skill }) {
  const names = new TextEncoder().encode(`${name}\0`);
  const at = module._malloc(bytes.length + names.length + 1);
  module.HEAPU8.set(names, at);
  module.HEAPU8.set(bytes, at + names.length);
  try {
    return text(module, module._vornakPlaytestStart(at, at + names.length, bytes.length, skill.reaction,
      skill.lookahead, skill.routes));
  } finally {
    module._free(at);
  }
}

async function playtest(asked) {
  const { default: load } = await import(new URL('playtester.js', self.location.href).href);
  const module = await load();
  const problem = start(module, asked);
  if (problem) return self.postMessage({ problem });
  let busy = 0; // milliseconds in the play itself, for the page's tests
  for (;;) {
    const before = performance.now();
    const progress = JSON.parse(text(module, module._vornakPlaytestStep(slice, stopAsked ? 1 : 0)));
    busy += performance.now() - before;
    self.postMessage({ progress });
    if (progress.ended) break;
    await nextTurn();
  }
  const result = JSON.parse(text(module, module._vornakPlaytestResult()));
  self.postMessage({ result: { ...result, report: JSON.parse(result.report), busy: busy / 1000 } });
}

self.onmessage = (event) => {
  if (event.data.stop) {
    stopAsked = true;
    return;
  }
  if (started) return;
  started = true;
  playtest(event.data).catch((error) => self.postMessage({ problem: `the playtester stopped: ${error}` }));
};
