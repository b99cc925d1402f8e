// background.h - the scrolling stage backdrop.
#pragma once

#include "raylib.h"

namespace assets {

// 800 x 1920 starfield and nebula that wraps top to bottom.
Image DrawBackground();

} // namespace assets
