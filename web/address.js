// address.js: the page's address as the game's command line. Only the settings a
// player may share in a link are read, each into its own option, so that no address
// can name a file of the page's own or reach an option of the tests.
//   ?stage=NAME&from=1:30   ?stage=NAME&from-line=340   ?stage=NAME&wait   ?replay=NAME
// The keys are the game's options' names (shell/run/startOptions.h lists the start
// options with the key of each, and the unit tests hold this module to it).
const valued = { stage: '--stage', from: '--from', 'from-line': '--from-line', replay: '--replay' };
const flags = { wait: '--wait-for-player' };
// For the page's tests: a frame log in the page's own memory, at one fixed place.
export const frameLogPath = '/frames.log';
const pinned = { 'frame-log': ['--frame-log', frameLogPath] };

// The arguments for the game, or a problem in one line.
export function commandLine(search) {
  const args = [];
  for (const [key, value] of new URLSearchParams(search)) {
    if (key in valued) {
      if (value === '') return { problem: `the address gives ${key}= no value` };
      args.push(valued[key], key === 'replay' ? `replays/${value}` : value);
    } else if (key in flags) {
      args.push(flags[key]);
    } else if (key in pinned) {
      args.push(...pinned[key]);
    } else {
      const known = [...Object.keys(valued), ...Object.keys(flags)].join(', ');
      return { problem: `the address asks for '${key}', which the game does not know (${known})` };
    }
  }
  return { args };
}
