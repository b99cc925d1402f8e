// gameWords.js: every line the game writes for the player (each begins "vornak:"),
// kept under the game for as long as the page stays, so that a note such as where a
// practice start fell is still there after the page's own messages have moved on.
const shownAtMost = 6;

export function keepGameWords(text) {
  const said = document.getElementById('said');
  const line = document.createElement('p');
  line.textContent = text;
  said.append(line);
  while (said.childElementCount > shownAtMost) said.firstElementChild.remove();
}
