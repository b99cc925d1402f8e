// message.js: the page's one line of news, under the game: what the game said on its
// standard error, and whatever went wrong in the page itself. Other lines of the page
// (the pattern field's) say and complain the same way. News of something that starts
// the page again is kept for the page that comes next.
const line = document.getElementById('message');
const comingNews = 'vornak-news';

export function messageLine(element) {
  return {
    say(text) {
      element.textContent = text;
      element.classList.remove('problem');
    },
    complain(text) {
      element.textContent = text;
      element.classList.add('problem');
      console.warn(text);
    },
  };
}

export const { say, complain } = messageLine(line);

// TEXT is said by the page that starts after this one (a reload, a new address).
export function sayAfterRestart(text) {
  sessionStorage.setItem(comingNews, text);
}

// Says the news the page before kept for this one; false when there is none.
export function sayKeptNews() {
  const news = sessionStorage.getItem(comingNews);
  sessionStorage.removeItem(comingNews);
  if (news) say(news);
  return Boolean(news);
}
