// grace.h: a practice start's first second, in which the ship cannot be hit. The skip
// to the chosen moment ran with the ship standing still at its start, so every aimed
// shot of the skipped time converges on it; the grace gives the player the moment to
// fly out. The ship wears a blinking shield while it lasts, and its hits are silent.
#pragma once

// The grace of a practice start: one second of the game's frames.
constexpr int practiceGraceFrames = 60;

// The next FRAMES game frames cannot end the run (0: none).
void startGrace(int frames);
void endGrace();

// After each game frame: a hit in it is forgiven while the grace lasts.
void graceFrameRan();

// The shield over the ship, while the grace lasts.
void drawGraceMark();
