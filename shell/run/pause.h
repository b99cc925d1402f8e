// pause.h: P, or the window losing focus, stops a run where it stands; P goes on.
// Nothing of the game runs while paused, so a paused run plays as it would have.
#pragma once

// Updates the pause for this frame; true when the frame is a held one.
bool pausedThisFrame();
bool paused();
void endPause();

// A practice start waits, held on its moment, until the player is there: one of the
// game's moving or firing keys down (or P) starts it.
void holdForPlayer();
bool heldForPlayer();

// The try a save has just started plays on with the window out of focus, so that an
// author sees it from the editor; until the window has the focus again, or P.
void playOnOutOfFocus();
