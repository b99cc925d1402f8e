// message.js: the page's one line of news, under the game: what the game said on its
// standard error, and whatever went wrong in the page itself.
const line = document.getElementById('message');

export function say(text) {
  line.textContent = text;
  line.classList.remove('problem');
}

export function complain(text) {
  line.textContent = text;
  line.classList.add('problem');
  console.warn(text);
}
