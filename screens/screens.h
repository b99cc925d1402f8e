// screens.h: the two screens around a run. Each draws itself, applies its keys and
// ends the frame.
#pragma once

// The title, the hint with the mute state and the stage menu; Z starts a stage.
void runTitleScreen();

// The final score; Z puts the game back for a new run and returns to the title.
void runDeathScreen();

// The state of a run put back for the next: the ship at its start, no score, nothing
// on the field, the clocks and the background at their beginning.
void putRunBack();
