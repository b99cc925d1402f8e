// workerSound.js: the game's audio inside its worker, where a worker has no audio of
// its own. Each audio context the game's audio library makes stands for one that the
// page makes beside it (gameSound.js); the samples its script processor writes are
// handed to the page, which plays them, a tenth of a second ahead of the clock. The
// page tells the state of its context (suspended until the player's first key or
// click, as browsers want), and samples are made only while it runs.
const lead = 0.1; // seconds written ahead
const mostBehind = 0.25; // seconds: after a longer stall the samples missed are let go

export function workerSound(post) {
  const contexts = new Map();
  let nextId = 1;

  class AudioContextStandIn {
    constructor(options = {}) {
      this.id = nextId++;
      this.sampleRate = options.sampleRate ?? 48000;
      this.state = 'suspended';
      this.destination = {};
      this.currentTime = 0;
      contexts.set(this.id, this);
      post({ sound: 'open', id: this.id, sampleRate: this.sampleRate });
    }

    resume() {
      post({ sound: 'resume', id: this.id });
      return Promise.resolve();
    }

    suspend() {
      post({ sound: 'suspend', id: this.id });
      return Promise.resolve();
    }

    close() {
      contexts.delete(this.id);
      this.state = 'closed';
      post({ sound: 'close', id: this.id });
      return Promise.resolve();
    }

    createScriptProcessor(bufferSize, inputs, outputs) {
      this.node = { bufferSize, outputs, onaudioprocess: null, connect() {}, disconnect() {} };
      return this.node;
    }
  }

  // One buffer of the script processor's, as the browser would have asked for it.
  function oneBuffer(context) {
    const { bufferSize, outputs } = context.node;
    const channels = Array.from({ length: outputs }, () => new Float32Array(bufferSize));
    const outputBuffer = { numberOfChannels: outputs, length: bufferSize, getChannelData: (c) => channels[c] };
    const inputBuffer = { numberOfChannels: 0, length: bufferSize, getChannelData: () => new Float32Array(bufferSize) };
    context.node.onaudioprocess({ outputBuffer, inputBuffer });
    return channels;
  }

  // Writes each running context's samples up to a tenth of a second ahead.
  function pump() {
    const now = performance.now() / 1000;
    for (const context of contexts.values()) {
      if (context.state !== 'running' || !context.node?.onaudioprocess) continue;
      context.startedAt ??= now;
      context.written ??= 0;
      const due = (now - context.startedAt + lead) * context.sampleRate;
      if (due - context.written > (lead + mostBehind) * context.sampleRate) context.written = due - lead * context.sampleRate;
      while (context.written < due) {
        const channels = oneBuffer(context);
        context.written += context.node.bufferSize;
        post({ sound: 'samples', id: context.id, channels }, channels.map((c) => c.buffer));
      }
    }
  }

  return {
    AudioContext: AudioContextStandIn,
    pump,
    // The page's word on its context's state.
    heard({ id, state }) {
      const context = contexts.get(id);
      if (!context) return;
      context.state = state;
      if (state !== 'running') Object.assign(context, { startedAt: undefined, written: undefined });
    },
  };
}
