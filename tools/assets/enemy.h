// enemy.h - the enemy sprite.
#pragma once

#include "raylib.h"

namespace assets {

// 64 x 64. The game draws the top-left r x r corner for an enemy of
// radius r (20 to 60); each of those corners is a complete enemy.
Image DrawEnemy();

} // namespace assets
