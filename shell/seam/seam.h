// seam.h: the link-level seam between the game and raylib. The linker renames the
// game's calls to a few raylib functions (--wrap, see the build) to the versions in
// seam.cpp. They pass each call on, but while the layer runs frames quietly (a skip
// forward) nothing is drawn, nothing is played and no key is held; frames run aside (a
// replay checked) draw and play nothing either, with keys of their own. The keys the
// game sees are the ones the layer holds for the frame, and the screen size it sees is
// always the playfield's, whatever the window's.
#pragma once

#include <string>
#include <vector>

#include "raylib.h"

namespace seam {

// The keys the game asks about.
const std::vector<int> &gameKeys();

// Quiet frames play nothing and see no key; unless DRAWN, they draw nothing either
// (a held start draws the last frame of its skip, to show its moment).
void setQuiet(bool quiet, bool drawn = false);

// Frames run aside (a replay checked between the player's frames, records/asideCheck.h):
// nothing drawn, played or logged, the sound device left as it is, and keys held apart
// from the player's, whose keys of the frame before are back once the aside frames end.
void setAside(bool aside);

// A sound the game asks for that is not played, until silence(nullptr): the ship's
// death, while it cannot be hit.
void silence(const Sound *sound);

// The game's keys for its next frame; the ones held in its frame before are kept
// so that a press is a key held now and not then.
void holdKeys(std::vector<int> held);

// Nothing held, now or in the frame before.
void releaseKeys();

// The platform's own answer, for reading the keyboard once a frame (input.h).
bool platformKeyDown(int key);

// The texts the game wrote in the last frame it drew (its score, its feed), in the
// order written: what the picture on show says, for the page's tests.
const std::vector<std::string> &pictureTexts();

// The size the game asked InitWindow for.
int playfieldWidth();
int playfieldHeight();

} // namespace seam
