// gameSound.js: the game's sound, which its worker writes (game/workerSound.js), played
// by the page: each of the game's audio contexts has one here, made, suspended,
// resumed and closed as the game does its own, and resumed by the player's first key
// or click (sound.js). Each buffer of samples is played right after the one before,
// or as soon as it can be after a stall. TOLD(state) tells the worker a context's state.
export function gameSound(told) {
  const contexts = new Map();
  const open = ({ id, sampleRate }) => {
    const context = new AudioContext({ sampleRate });
    contexts.set(id, { context, next: 0 });
    const tell = () => told({ id, state: context.state });
    context.addEventListener('statechange', tell);
    tell();
  };
  const play = ({ id, channels }) => {
    const kept = contexts.get(id);
    if (!kept || kept.context.state !== 'running') return;
    const { context } = kept;
    const buffer = context.createBuffer(channels.length, channels[0].length, context.sampleRate);
    channels.forEach((samples, c) => buffer.copyToChannel(samples, c));
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    const at = Math.max(kept.next, context.currentTime + 0.02);
    source.start(at);
    kept.next = at + buffer.duration;
  };
  const actions = {
    open,
    samples: play,
    resume: ({ id }) => contexts.get(id)?.context.resume().catch(() => {}),
    suspend: ({ id }) => contexts.get(id)?.context.suspend().catch(() => {}),
    close: ({ id }) => {
      contexts.get(id)?.context.close().catch(() => {});
      contexts.delete(id);
    },
  };
  return {
    heard: (message) => actions[message.sound]?.(message),
  };
}
