// present.h: how a frame reaches the screen, and what drives the frames. The window
// build draws the game into a playfield picture of its own and shows that
// (presentWindow.cpp); the page does the same in its canvas, stepped by the browser
// (presentWeb.cpp); the headless build passes every call straight to the stand-in
// (headless/presentHeadless.cpp).
#pragma once

#include <string>

#include "../records/recordPace.h"

// Called for the game's InitWindow, BeginDrawing and EndDrawing.
void presentOpenWindow(int width, int height, const char *title);
void presentFrameStart();
void presentFrameEnd();

// F11 or Alt+Enter: borderless full screen on the window's monitor, and back.
void presentToggleFullscreen();

// The size of the window the frames are shown in.
int presentWindowWidth();
int presentWindowHeight();
// The headless runner only (--window): the size of a window to draw the layer's text
// for, as the window would; 0 x 0 for the playfield's own.
void presentSetWindowSize(int width, int height);

// The pointer over the playfield, in the playfield's coordinates; false when it is
// not over it. The headless runner has a pointer only where --pointer puts it.
bool presentPointer(float &x, float &y);
void presentSetPointer(float x, float y); // the headless runner only; off the playfield: none

// Whether a player watches the frames (the window, the page): the headless runner
// has only its key script.
bool presentHasPlayer();

// How the player's records are checked where these frames are shown (recordPace.h).
recordPace presentRecordPace();

// Before the window closes at the end of the game.
void presentClosing();

// A frame that the game does not run (a pause): the last picture again, with the
// layer's overlays over it.
void presentHeldFrame();

// Runs FRAME once for each of the game's frames until the window is asked to close.
// In the page, the browser drives the frames and this never returns.
void presentRunFrames(void (*frame)());
