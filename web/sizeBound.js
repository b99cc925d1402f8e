// sizeBound.js: the largest stage or replay the pages take in, from a file or a link.
// A stage an author writes is a few hundred kilobytes at most; the bound only keeps a
// file or a link made to flood the page (a link of zeros inflating to gigabytes) from
// freezing it. It is the runner's and the language server's own bound (largestKeyScript
// in shell/replay/keyScript/keyscript.h), which the unit tests hold it to.
export const largestFile = 16 * 1024 * 1024;

const inWords = `${largestFile / (1024 * 1024)} MiB`;

// The refusal of a file of SIZE bytes in one line, or '' when it is small enough.
export function fileSizeProblem(name, size) {
  return size > largestFile ? `${name} is larger than ${inWords}, far more than a stage or a replay: it was not read` : '';
}

export const linkSizeProblem = `this link carries more than ${inWords}, far more than a stage: nothing was loaded from it`;
