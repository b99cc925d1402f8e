// shots.cpp - projectiles. Both are soft glows around a white-hot core:
// on a busy screen a bright centre with a coloured halo is what the eye
// picks out first.
#include "shots.h"

#include "../../headers/rules.h"
#include "pixels.h"

#include <cmath>

namespace assets {
namespace {

const Rgbaf kWhite = FromBytes(255, 255, 255);

float DistanceToSegment(float x, float y, float ax, float ay, float bx, float by)
{
    const float vx = bx - ax, vy = by - ay;
    const float t = Clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(x - (ax + t * vx), y - (ay + t * vy));
}

// An opaque core, white at its heart, inside a halo of `tint` that
// fades to nothing at `reach`.
Rgbaf Glow(float d, float core, float reach, Rgbaf tint, float haloStrength)
{
    if (d >= reach) return {0, 0, 0, 0};
    if (d < core) return Mix(Mix(tint, kWhite, 0.45f), kWhite, Smoothstep(core, 0.35f * core, d));
    const float fall = 1.0f - (d - core) / (reach - core);
    return WithAlpha(tint, haloStrength * fall * std::sqrt(fall));
}

} // namespace

Image DrawPlayerShot(int variant)
{
    // The second frame is hotter: a fatter core and a greener, brighter halo.
    const bool hot = variant != 0;
    const Rgbaf tint = hot ? FromBytes(130, 250, 255) : FromBytes(60, 160, 255);
    const float core = hot ? 2.5f : 2.0f;
    const float halo = hot ? 1.0f : 0.85f;

    Image image = GenImageColor(shotSize, shotSize, BLANK);
    PaintSmooth(&image, [&](float x, float y) {
        // Slim vertical bolt with the halo reaching just inside the edges.
        const float d = DistanceToSegment(x, y, 10.0f, 6.0f, 10.0f, 14.0f);
        return Glow(d, core, 5.8f, tint, halo);
    });
    return image;
}

Image DrawEnemyShot()
{
    const Rgbaf body = FromBytes(255, 60, 170);
    const Rgbaf rim = FromBytes(190, 20, 120);

    Image image = GenImageColor(64, 64, BLANK);
    PaintSmooth(&image, [&](float x, float y) {
        const float d = std::hypot(x - 10.0f, y - 10.0f);
        if (d < 7.5f) {
            // The white-hot core sits up and to the left, like a highlight
            // on a lit ball; it also keeps the smallest 10 x 10 crop bright.
            const float hot = Smoothstep(3.6f, 2.2f, std::hypot(x - 6.8f, y - 6.8f));
            const Rgbaf c =
                Mix(Mix(FromBytes(255, 170, 225), body, Smoothstep(2.0f, 5.5f, d)), rim, Smoothstep(6.3f, 7.5f, d));
            return Mix(c, kWhite, hot);
        }
        const float fall = 1.0f - Clamp01((d - 7.5f) / 2.4f);
        return WithAlpha(body, 0.75f * fall * fall);
    });
    return image;
}

} // namespace assets
