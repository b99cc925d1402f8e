// quadSampler.h: a textured quad as the window's GPU draws it, on the CPU: the pixels
// whose centres fall inside the quad, each taking the nearest texel, the texture
// repeating past its edges (raylib's default filter and wrap).
#pragma once

#include <vector>

#include "raylib.h"

struct texturedQuad {
    Rectangle source;
    Rectangle dest;
    Vector2 origin;
    float rotation; // degrees, about (dest.x, dest.y)
};

// The covered pixels, clipped to a canvas of width x height, into `pixels` (row by
// row, transparent where the quad does not reach) with their place in `placed`.
// False when nothing shows. `opaque` tells whether every pixel of the patch is
// covered and fully opaque. `texture` must be R8G8B8A8.
bool sampleQuad(const Image &texture, texturedQuad quad, int width, int height, std::vector<Color> &pixels,
                Rectangle &placed, bool &opaque);
