// background.cpp - the stage backdrop: dim nebula clouds with dust lanes,
// a scatter of stars, a few star clusters and two far galaxies. The image
// wraps vertically (its noise and its stars repeat every 1920 rows) so the
// stage can scroll it forever without a seam. It is kept dark on purpose:
// ships and bullets must stay the brightest things on screen.
#include "background.h"

#include "../../headers/rules.h"
#include "pixels.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace assets {
namespace {

// As wide as the field and two fields tall: the game scrolls it by one field.
constexpr int kWidth = fieldWidth;
constexpr int kHeight = 2 * fieldHeight;
constexpr float kPi = 3.14159265f;

// Integer hash of a lattice point: the same on every machine.
float LatticeValue(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Smooth value noise whose lattice repeats every `periodY` cells
// vertically; that repeat is what makes the backdrop wrap.
float ValueNoise(float x, float y, int periodY, uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    const float sx = fx * fx * fx * (fx * (fx * 6 - 15) + 10);
    const float sy = fy * fy * fy * (fy * (fy * 6 - 15) + 10);
    const int y0 = ((iy % periodY) + periodY) % periodY, y1 = (y0 + 1) % periodY;
    const float top = Lerp(LatticeValue(ix, y0, seed), LatticeValue(ix + 1, y0, seed), sx);
    const float bottom = Lerp(LatticeValue(ix, y1, seed), LatticeValue(ix + 1, y1, seed), sx);
    return Lerp(top, bottom, sy);
}

// Fractal noise over pixel coordinates; `cell` must divide kHeight.
float Fbm(float px, float py, float cell, int octaves, uint32_t seed)
{
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int i = 0; i < octaves; i++) {
        const int period = static_cast<int>(std::lround(kHeight / cell));
        sum += amplitude * ValueNoise(px / cell, py / cell, period, seed + static_cast<uint32_t>(i) * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        cell *= 0.5f;
    }
    return sum / norm;
}

Rgbaf NebulaAt(float x, float y)
{
    // Warping the lookup bends the clouds into wisps instead of blobs.
    const float wx = (Fbm(x, y, 480.0f, 4, 11u) - 0.5f) * 260.0f;
    const float wy = (Fbm(x, y, 480.0f, 4, 23u) - 0.5f) * 260.0f;
    const float density = Fbm(x + wx, y + wy, 480.0f, 6, 47u);
    const float cloud = Smoothstep(0.36f, 0.76f, density);

    const float hue = Fbm(x, y, 960.0f, 3, 53u);
    Rgbaf tint = Mix(FromBytes(92, 34, 132), FromBytes(22, 96, 128), Smoothstep(0.35f, 0.65f, hue));
    tint = Mix(tint, FromBytes(132, 36, 80), Smoothstep(0.62f, 0.80f, Fbm(x, y, 480.0f, 2, 71u)));

    // Ridged noise gives thin dark dust lanes across the brighter parts.
    const float ridge = 1.0f - std::fabs(2.0f * Fbm(x + wy, y + wx, 240.0f, 4, 89u) - 1.0f);
    const float dust = 1.0f - 0.45f * std::pow(ridge, 4.0f);

    const Rgbaf space = FromBytes(4, 5, 14);
    // A faint haze everywhere keeps the gaps between clouds from going flat.
    const float glow = (0.12f * density + 0.88f * cloud) * dust * 0.6f;
    return {space.r + tint.r * glow, space.g + tint.g * glow, space.b + tint.b * glow, 1.0f};
}

// Light adds to the sky rather than covering it; rows wrap so stars near
// the top also appear at the bottom.
void AddLight(Image *image, int x, int y, Rgbaf light, float amount)
{
    if (x < 0 || x >= kWidth || amount <= 0.0f) return;
    y = ((y % kHeight) + kHeight) % kHeight;
    const Rgbaf sky = ToRgbaf(GetImageColor(*image, x, y));
    const Rgbaf lit = {sky.r + light.r * amount, sky.g + light.g * amount, sky.b + light.b * amount, 1.0f};
    ImageDrawPixel(image, x, y, ToColor(lit));
}

Rgbaf StarTint(Rng &rng)
{
    const float pick = rng.Unit();
    if (pick < 0.25f) return FromBytes(170, 196, 255);
    if (pick < 0.40f) return FromBytes(255, 224, 180);
    if (pick < 0.45f) return FromBytes(255, 170, 150);
    return FromBytes(235, 238, 255);
}

void SmallStar(Image *image, float x, float y, Rgbaf tint, float brightness)
{
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    AddLight(image, ix, iy, tint, brightness);
    if (brightness < 0.6f) return;
    // Brighter stars bleed into their neighbours so they look round.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        AddLight(image, ix + dx, iy + dy, tint, brightness * 0.3f);
    }
}

// A big star: soft halo plus a thin four-point flare.
void BrightStar(Image *image, float x, float y, Rgbaf tint, float size)
{
    const int reach = static_cast<int>(size * 3.0f);
    for (int dy = -reach; dy <= reach; dy++) {
        for (int dx = -reach; dx <= reach; dx++) {
            const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            const float halo = 0.9f * std::exp(-d * d / (size * size * 0.35f));
            const float flare = (dx == 0 || dy == 0) ? 0.5f * std::pow(1.0f - d / (reach + 1.0f), 3.0f) : 0.0f;
            AddLight(image, static_cast<int>(x) + dx, static_cast<int>(y) + dy, tint, halo + flare);
        }
    }
}

// Two random numbers with a bell-shaped spread (Box-Muller).
std::pair<float, float> Gaussian(Rng &rng)
{
    const float r = std::sqrt(-2.0f * std::log(1.0f - rng.Unit()));
    const float a = 2.0f * kPi * rng.Unit();
    return {r * std::cos(a), r * std::sin(a)};
}

// A far galaxy: a tilted, faint ellipse of light around a brighter core.
void Galaxy(Image *image, float cx, float cy, float length, float tilt)
{
    const float ca = std::cos(tilt), sa = std::sin(tilt);
    const int reach = static_cast<int>(length * 2.5f);
    for (int dy = -reach; dy <= reach; dy++) {
        for (int dx = -reach; dx <= reach; dx++) {
            const float along = (dx * ca + dy * sa) / length;
            const float across = (-dx * sa + dy * ca) / (length * 0.32f);
            const float d2 = along * along + across * across;
            const float light = 0.22f * std::exp(-d2 * 1.5f) + 0.35f * std::exp(-d2 * 18.0f);
            AddLight(image, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy, FromBytes(230, 210, 255), light);
        }
    }
}

void Stars(Image *image)
{
    Rng rng(0x5EED1234u);
    for (int i = 0; i < 2400; i++) {
        const Rgbaf tint = StarTint(rng);
        const float x = rng.Range(0, kWidth), y = rng.Range(0, kHeight);
        // Most stars are faint; a few are bright, as in a real sky.
        const float b = 0.12f + 0.75f * std::pow(rng.Unit(), 3.0f);
        SmallStar(image, x, y, tint, b);
    }
    for (int cluster = 0; cluster < 3; cluster++) {
        const float cx = rng.Range(80, kWidth - 80), cy = rng.Range(0, kHeight), spread = rng.Range(25, 45);
        for (int i = 0; i < 90; i++) {
            const auto [gx, gy] = Gaussian(rng);
            SmallStar(image, cx + gx * spread, cy + gy * spread, StarTint(rng), rng.Range(0.15f, 0.7f));
        }
    }
    for (int i = 0; i < 28; i++) {
        const Rgbaf tint = StarTint(rng);
        const float x = rng.Range(0, kWidth), y = rng.Range(0, kHeight);
        BrightStar(image, x, y, tint, rng.Range(1.2f, 2.4f));
    }
}

} // namespace

Image DrawBackground()
{
    Image image = GenImageColor(kWidth, kHeight, BLACK);
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) ImageDrawPixel(&image, x, y, ToColor(NebulaAt(x + 0.5f, y + 0.5f)));
    }
    Galaxy(&image, 610.0f, 420.0f, 26.0f, 0.5f);
    Galaxy(&image, 170.0f, 1380.0f, 18.0f, -0.9f);
    Stars(&image);
    return image;
}

} // namespace assets
