// webMute.h: the game's mute (M) as the page keeps it across its restarts.
#pragma once

// After each animation frame's steps: tells the page (Module.onMute) when the mute
// has changed.
void followMute();
