// fitScale.h: the scale at which the playfield is shown in a window: as large as the
// window holds it whole, in its own shape. The picture is placed by it, and the layer's
// text keeps its size on screen by it.
#pragma once

#include <algorithm>

// The scale of a picture of W x H shown in a room of ROOM_W x ROOM_H; 1 for an empty room.
inline float fitScale(float roomW, float roomH, float w, float h)
{
    float scale = std::min(roomW / w, roomH / h);
    return scale > 0 ? scale : 1;
}
