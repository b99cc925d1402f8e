// overlay.h: what the layer draws over the playfield at the end of a frame, in the
// playfield's own coordinates: the author view, the pause and a passing message.
#pragma once

#include <string>

void drawOverlays();

// The author view (F1): the true boxes and a status line, until F1 again.
void toggleAuthorView();
bool authorViewOn();
void drawAuthorView();

// A pause: the held picture dimmed, with "Paused", the keys to go on, to start again
// and to leave for the title, and whether the stage has ended.
void drawPauseOverlay();

// A line at the foot of the window for a moment ("saved screenshots/...").
void showMessage(const std::string &text, int frames = 120);
void drawMessage();
