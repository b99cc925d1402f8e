// enemy.cpp - the enemy: an armoured eye inside shells that grow like an
// ammonite's. The game shows only the top-left r x r corner of the image
// for an enemy of radius r, so every shell is the circle inscribed in one
// such corner square (touching the top and left edges), and the eye is the
// smallest of them, the part every crop shares. At the shell sizes (20,
// 32, 46, 60) a crop is exactly round; in between, the next shell only
// shows as a dim, veiled corner.
#include "enemy.h"

#include "../../headers/rules.h"
#include "pixels.h"

#include <array>
#include <cmath>

namespace assets {
namespace {

constexpr float kPi = 3.14159265f;
constexpr std::array<float, 4> kShellSizes = {20, 32, 46, 60};

const Rgbaf kClear = {0, 0, 0, 0};
const Rgbaf kEdge = FromBytes(34, 6, 28);
const Rgbaf kGold = FromBytes(255, 196, 96);

struct Circle {
    float cx, cy, r;
};

// The circle inscribed in the top-left square of the given size.
Circle Inscribed(float size) { return {size / 2.0f, size / 2.0f, size / 2.0f - 0.5f}; }

float DistanceFrom(const Circle &c, float x, float y) { return std::hypot(x - c.cx, y - c.cy); }

// The eye: a lit crimson sphere with a slit-pupilled amber iris.
Rgbaf Eye(float x, float y)
{
    const Circle ball = Inscribed(kShellSizes[0]);
    const float dx = (x - ball.cx) / ball.r, dy = (y - ball.cy) / ball.r;
    const float d = std::hypot(dx, dy);
    if (d > 1.0f) return kClear;
    if (d > 0.89f) return kEdge;

    // Light from the upper left, as on the player's ship.
    const float nz = std::sqrt(std::max(0.0f, 1.0f - d * d));
    const float light = Clamp01(-0.5f * dx - 0.55f * dy + 0.67f * nz);
    Rgbaf skin = Mix(FromBytes(70, 12, 46), FromBytes(236, 70, 92), light);
    skin = Mix(skin, FromBytes(255, 200, 210), Smoothstep(0.88f, 0.98f, light) * 0.7f);

    const float ix = x - ball.cx, iy = y - (ball.cy + 0.4f);
    const float id = std::hypot(ix, iy);
    if (id > 5.6f) return skin;
    if (id > 4.7f) return kEdge;
    if (std::hypot(ix + 1.6f, iy + 1.7f) < 0.95f) return FromBytes(255, 255, 240); // catchlight
    const float slit = 1.1f * (1.0f - (iy / 3.9f) * (iy / 3.9f));
    if (std::fabs(ix) < slit) return FromBytes(28, 0, 12);
    return Mix(FromBytes(255, 236, 120), FromBytes(255, 110, 30), id / 4.7f);
}

// How brightly a shell is lit at (x, y). The eye lights its shells, so
// they dim with distance from it. Each shell is also dullest and most
// see-through on the diagonal, because that stretch of a larger shell is
// what shows in the corner of a smaller crop.
struct ShellLight {
    float brightness, opacity;
};

ShellLight LightShell(const Circle &outer, float x, float y)
{
    const float fromEye = std::hypot(x - 10.0f, y - 10.0f);
    const float offDiagonal = std::fabs(std::atan2(y - outer.cy, x - outer.cx) - kPi / 4.0f) / (kPi / 4.0f);
    const float side = Smoothstep(0.1f, 0.8f, offDiagonal);
    return {(1.0f - 0.3f * Smoothstep(12.0f, 62.0f, fromEye)) * (0.3f + 0.7f * side), 0.45f + 0.55f * side};
}

Rgbaf Dim(Rgbaf c, float brightness) { return {c.r * brightness, c.g * brightness, c.b * brightness, c.a}; }

// Radial ribs, staggered shell to shell like the chambers of a shell.
bool OnRib(int index, float x, float y)
{
    constexpr float kStep = kPi / 12.0f;
    const float fromEye = std::hypot(x - 10.0f, y - 10.0f);
    const float angle = std::atan2(y - 10.0f, x - 10.0f) / kStep + 0.5f * static_cast<float>(index);
    return std::fabs(angle - std::round(angle)) * fromEye * kStep < 0.7f;
}

// One growth shell: the crescent between this shell's circle and the
// previous one. It fades out where it is thin (along the top and left
// edges) and toward its inner side, and is solid at its gold rim.
Rgbaf Shell(int index, float x, float y)
{
    const Circle outer = Inscribed(kShellSizes[index]);
    const Circle inner = Inscribed(kShellSizes[index - 1]);
    const float toRim = outer.r - DistanceFrom(outer, x, y);
    const float fromInner = DistanceFrom(inner, x, y) - inner.r;
    const float across = fromInner / (toRim + fromInner);
    const float presence = Smoothstep(3.0f, 8.0f, toRim + fromInner);
    const ShellLight light = LightShell(outer, x, y);

    if (fromInner < 0.9f) return WithAlpha(kEdge, presence);
    if (toRim < 1.4f) return WithAlpha(Dim(kGold, light.brightness), presence);

    Rgbaf plate = Mix(FromBytes(64, 14, 58), FromBytes(196, 44, 78), across);
    if (OnRib(index, x, y)) plate = Mix(plate, kEdge, 0.7f);
    if (toRim < 2.6f) plate = Mix(plate, FromBytes(255, 120, 90), 0.5f); // lit lip inside the rim
    const float solid = std::pow(Smoothstep(0.05f, 0.95f, across), 1.5f);
    return WithAlpha(Dim(plate, light.brightness), light.opacity * presence * solid);
}

Rgbaf EnemyAt(float x, float y)
{
    if (const Rgbaf eye = Eye(x, y); eye.a > 0.0f) return eye;
    for (int i = 1; i < static_cast<int>(kShellSizes.size()); i++) {
        if (DistanceFrom(Inscribed(kShellSizes[i]), x, y) > Inscribed(kShellSizes[i]).r) continue;
        return Shell(i, x, y);
    }
    return kClear;
}

} // namespace

Image DrawEnemy()
{
    Image image = GenImageColor(enemyPictureSize, enemyPictureSize, BLANK);
    PaintSmooth(&image, EnemyAt);
    return image;
}

} // namespace assets
