// ship.h - the player's fighter, drawn as pixel art in three poses.
#pragma once

#include "raylib.h"

namespace assets {

// The player's ship, 64 x 96, its centre on the image centre.
// bank is -1 when banking left, 0 level, +1 banking right.
Image DrawShip(int bank);

} // namespace assets
