// keep.js: the author's work kept in the browser's storage as it is typed, so that a
// reload, a crashed tab or a stage opened over it loses nothing. localStorage is
// written at once (IndexedDB, where Play keeps stages, is written later and might not
// be when a tab dies). Kept: a draft of each stage whose text is nowhere else yet
// (saved is true once Save has downloaded it), and the stage being edited with its
// cursor and the first line in view.
const draftPrefix = 'vornak.draft.';
const editingKey = 'vornak.editing';

function read(key) {
  try {
    return JSON.parse(localStorage.getItem(key));
  } catch {
    return null;
  }
}

// Writes VALUE under KEY; a problem in one line when the browser refuses it.
function write(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
    return '';
  } catch (error) {
    return `the browser's storage refused your draft (${error.name}): Save it before you leave the page`;
  }
}

// The draft of NAME, { text, utf8, saved }, or null.
export const draftOf = (name) => read(draftPrefix + name);

export const keepDraft = (name, draft) => write(draftPrefix + name, draft);

export function dropDraft(name) {
  localStorage.removeItem(draftPrefix + name);
}

// The names whose drafts are not yet played or saved.
export function unsavedDrafts() {
  return Object.keys(localStorage).filter((key) => key.startsWith(draftPrefix))
    .map((key) => key.slice(draftPrefix.length)).filter((name) => draftOf(name)?.saved === false).sort();
}

// Where the author is: { name, cursor, topLine }, or null.
export const editing = () => read(editingKey);

export const keepEditing = (where) => write(editingKey, where);
