// overlay.h: what the layer draws over the playfield at the end of a frame, in the
// playfield's own coordinates: the records on the title and the death screen, the author
// view, the grace's shield, the replay's mark, the pause (or a practice start's wait) and
// a passing message.
#pragma once

#include <string>

void drawOverlays();

// A pause: the held picture dimmed, with "Paused", the keys to go on, to start again
// and to leave for the title, and whether the stage has ended.
void drawPauseOverlay();

// A practice start waiting for the player: the moment's picture as it is, with a band
// over its top saying so and which keys start it.
void drawStartOverlay();

// The band's first line: the moment the start hands over (a start at 1:30 says
// "Practice from 1:30.00"), or that it is the stage's beginning.
std::string startBannerText();
