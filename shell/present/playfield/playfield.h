// playfield.h: the picture the game draws into, of its own size (800 x 960), and how it
// is shown in a window or canvas of any size: whole and in its own shape, centred, with
// black bars where the shapes differ, the layer's overlays over it. A pause shows the
// same picture again. Shared by every build that shows frames on a real screen.
#pragma once

#include <string>

void openPlayfield(int width, int height);

// The game's frame draws into the picture between these two.
void playfieldFrameStart();
void playfieldFrameEnd();

// The picture, scaled to the screen, with the overlays; then F12's screenshot of it,
// if one is asked for. Returns the screenshot's path, or "" when none was taken.
std::string showPlayfield();

// The point (SCREEN_X, SCREEN_Y) of the screen in the playfield's own coordinates, through
// the same placement it is drawn with; false where the playfield is not.
bool playfieldPoint(float screenX, float screenY, float &x, float &y);
