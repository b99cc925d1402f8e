// input.h: the keys of a frame. The keyboard and every plugged-in pad are read once a
// frame into the keys they stand for: the d-pad and the left stick (past its dead
// zone) are the arrows, the bottom face button is Z, the right shoulder button or
// trigger is Left Shift, Back (Select) is M and Start is P. A pad plugged in or out
// is picked up or let go from the next frame on.
#pragma once

#include <vector>

// The left stick acts as an arrow once it leans this far from its centre.
constexpr float stickDeadZone = 0.5f;

// Reads the keyboard and the pads for this frame.
void readInput();

// Held this frame and not in the frame before (for the layer's own keys).
bool keyPressed(int key);
bool keyDown(int key);

// Nothing held, now or before.
void resetInput();

// Every key held this frame, as read.
const std::vector<int> &keysHeld();

// The keys among them that the game asks about.
std::vector<int> gameKeysHeld();
