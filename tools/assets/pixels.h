// pixels.h - small drawing helpers shared by the asset generator:
// a seeded random generator, colour mixing, alpha blending onto a raylib
// Image, and antialiased sampling of a colour function.
#pragma once

#include "raylib.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {

// xorshift32: tiny, fast and identical on every platform, so the art
// never changes between builds the way rand() might.
struct Rng {
    uint32_t state;

    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}

    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [0, 1) built from the top 24 bits so floats stay exact.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// Straight (non-premultiplied) colour with float channels in 0..1,
// used while shading so that mixing does not round at every step.
struct Rgbaf {
    float r, g, b, a;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float Smoothstep(float edge0, float edge1, float x)
{
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

inline Rgbaf Mix(Rgbaf a, Rgbaf b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

inline Rgbaf FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

inline Rgbaf WithAlpha(Rgbaf c, float a) { return {c.r, c.g, c.b, a}; }

inline unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f)); }

inline Color ToColor(Rgbaf c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

inline Rgbaf ToRgbaf(Color c) { return FromBytes(c.r, c.g, c.b, c.a); }

// Porter-Duff "over" with straight alpha. raylib's ImageDrawPixel
// replaces a pixel, so layered art (glow under hull) needs this.
inline Rgbaf Over(Rgbaf dst, Rgbaf src)
{
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    auto channel = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / a; };
    return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), a};
}

inline void BlendPixel(Image *image, int x, int y, Rgbaf src)
{
    if (x < 0 || y < 0 || x >= image->width || y >= image->height || src.a <= 0.0f) return;
    const Rgbaf dst = ToRgbaf(GetImageColor(*image, x, y));
    ImageDrawPixel(image, x, y, ToColor(Over(dst, src)));
}

// Paints every pixel of the image from a shading function, averaging a
// 4 x 4 grid of samples per pixel so curved edges come out smooth.
// Averaging is done on premultiplied colour to avoid dark fringes.
template <typename ShadeFn> void PaintSmooth(Image *image, ShadeFn shade)
{
    constexpr int kSub = 4;
    for (int y = 0; y < image->height; y++) {
        for (int x = 0; x < image->width; x++) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; sy++) {
                for (int sx = 0; sx < kSub; sx++) {
                    const Rgbaf c = shade(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            if (a <= 0.0f) continue;
            const Rgbaf avg = {r / a, g / a, b / a, a / (kSub * kSub)};
            BlendPixel(image, x, y, avg);
        }
    }
}

} // namespace assets
