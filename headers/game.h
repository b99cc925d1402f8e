// game.h: the game's shell, as the entry point, the headless runner and the tests
// reach it: start-up, the frame function and the whole run.
#pragma once

#include "gamestate.h"

void startUp();
void UpdateDrawFrame();

// Mutes when sound is on, and the other way round.
void switchMute();

// Start-up, the frame loop until the window closes, then CloseWindow. Returns 0.
int gameMain();
