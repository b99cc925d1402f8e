// shots.h - projectiles: the player's energy bolt and the hostile bullet.
#pragma once

#include "raylib.h"

namespace assets {

// The player's bolt, 20 x 20, centred. variant 0 and 1 alternate in
// flight so the shot seems to pulse.
Image DrawPlayerShot(int variant);

// The hostile bullet. The game shows the top-left s x s corner of this
// image for a bullet of size s, so the ball sits in the top-left 20 x 20
// square and its glow has faded out by that square's edge.
Image DrawEnemyShot();

} // namespace assets
