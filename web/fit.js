// fit.js: the 800 x 960 canvas keeps its shape, as large as the browser window lets it:
// at a whole number of the screen's own pixels where that fits (crisp), smoothly
// scaled below that; centred on black. Full screen is the page's button (F11 is the
// browser's own).
export function fitCanvas(canvas, field) {
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min((field.clientWidth * ratio) / canvas.width, (field.clientHeight * ratio) / canvas.height);
    const scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = `${(canvas.width * scale) / ratio}px`;
    canvas.style.height = `${(canvas.height * scale) / ratio}px`;
    canvas.classList.toggle('smooth', scale !== Math.floor(scale));
  };
  const observer = new ResizeObserver(fit);
  observer.observe(field);
  // The canvas shows the size of the frames its worker draws, which may change.
  observer.observe(canvas);
  window.addEventListener('resize', fit);
  fit();
}

export function fullScreenButton(button, element, canvas) {
  button.addEventListener('click', async () => {
    await element.requestFullscreen?.().catch(() => {});
    canvas.focus();
  });
}
