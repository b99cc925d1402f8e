// ship.cpp - the player's fighter. The ship is designed on a 32 x 48
// grid of 2 x 2 pixel cells: each cell asks "which part of the ship is
// here?" in the ship's own coordinates, then gets that part's shade.
// Banking squeezes the lowered wing and slides the hull toward the turn,
// which reads as a roll without needing a second drawing.
#include "ship.h"

#include "../../headers/rules.h"
#include "pixels.h"

#include <array>
#include <cmath>

namespace assets {
namespace {

constexpr int kCols = 32;
constexpr int kRows = 48;
constexpr int kCell = 2;
constexpr float kAxis = kCols / 2.0f; // grid column of the centre line
constexpr float kSlide = 1.5f;        // how far the hull slides toward a turn, in cells
static_assert(kCols * kCell == shipPictureWidth && kRows * kCell == shipPictureHeight,
              "the ship's grid fills the picture the game draws");

using Grid = std::array<Rgbaf, kCols * kRows>;

const Rgbaf kNone = {0, 0, 0, 0};
const Rgbaf kOutline = FromBytes(22, 24, 48);
const Rgbaf kExhaust = FromBytes(255, 150, 60);

// Three tones per material: lit, base and shaded.
struct Tones {
    Rgbaf lit, base, dark;
};
const Tones kHull = {FromBytes(232, 238, 250), FromBytes(168, 182, 212), FromBytes(92, 104, 146)};
const Tones kWing = {FromBytes(132, 156, 214), FromBytes(86, 108, 170), FromBytes(50, 62, 112)};
const Tones kAccent = {FromBytes(255, 120, 96), FromBytes(224, 64, 64), FromBytes(150, 34, 52)};
const Tones kGlass = {FromBytes(200, 250, 255), FromBytes(64, 200, 250), FromBytes(22, 86, 160)};
const Tones kMetal = {FromBytes(120, 124, 140), FromBytes(70, 72, 90), FromBytes(36, 36, 52)};

// Where the ship is in its own coordinates: u across (0 on the centre
// line), v down from the top of the grid, both in cells.
struct Spot {
    float u, v;
    int bank;
    bool lowered; // on the wing that dips toward the turn
};

float HullHalfWidth(float v)
{
    if (v < 3.0f || v > 40.5f) return 0.0f;
    if (v < 14.0f) return 4.0f * std::pow((v - 3.0f) / 11.0f, 0.6f);
    if (v < 34.0f) return 4.0f;
    return 4.0f - (v - 34.0f) / 6.5f * 1.6f;
}

// A lowered wing turns away from the light, a raised one catches it.
Rgbaf WingTone(const Spot &s, const Tones &t, float edge)
{
    int level = edge < 1.0f ? 0 : 1; // leading edge shines
    if (s.bank != 0) level += s.lowered ? 1 : -1;
    if (level <= 0) return t.lit;
    return level == 1 ? t.base : t.dark;
}

Rgbaf Canopy(const Spot &s)
{
    const float cu = s.u + 0.8f * static_cast<float>(s.bank);
    const float dv = s.v - 15.5f;
    if ((cu / 2.3f) * (cu / 2.3f) + (dv / 5.0f) * (dv / 5.0f) > 1.0f) return kNone;
    if (dv < -1.0f && cu < 0.2f && cu > -1.6f) return kGlass.lit;
    return dv > 2.5f ? kGlass.dark : kGlass.base;
}

Rgbaf Hull(const Spot &s)
{
    const float w = HullHalfWidth(s.v);
    const float au = std::fabs(s.u);
    if (w <= 0.0f || au > w) return kNone;
    if (const Rgbaf glass = Canopy(s); glass.a > 0.0f) return glass;
    // A red band across the nose and a seam down the spine.
    if (s.v > 8.0f && s.v < 9.6f) return kAccent.base;
    if (au < 0.5f && s.v > 23.0f && s.v < 36.0f) return kHull.dark;
    const float across = s.u / w;
    const float bank = static_cast<float>(s.bank);
    if (across < -0.3f - 0.45f * bank) return kHull.lit;
    if (across > 0.5f - 0.35f * bank) return kHull.dark;
    return kHull.base;
}

Rgbaf Intakes(const Spot &s)
{
    const float au = std::fabs(s.u);
    if (au < 3.5f || au > 5.6f || s.v < 17.0f || s.v > 31.0f) return kNone;
    if (s.v < 18.5f) return kMetal.dark; // intake mouth
    return WingTone(s, kHull, 2.0f);
}

Rgbaf MainWing(const Spot &s)
{
    const float au = std::fabs(s.u);
    if (au < 3.5f || au > 13.5f) return kNone;
    const float lead = 19.0f + (au - 3.5f) * 0.85f;
    const float trail = 32.0f + (au - 3.5f) * 0.3f;
    if (s.v < lead || s.v > trail) return kNone;
    const float edge = s.v - lead;
    if (au > 5.0f && au < 11.5f && edge > 1.2f && edge < 3.0f) return WingTone(s, kAccent, 2.0f);
    if (s.v > trail - 1.0f) return kWing.dark; // trailing edge in shadow
    return WingTone(s, kWing, edge);
}

Rgbaf WingGun(const Spot &s)
{
    const float au = std::fabs(s.u);
    if (au > 11.8f && au < 14.2f && s.v > 23.0f && s.v < 36.0f) {
        // Navigation lights, red to port and green to starboard.
        if (s.v > 32.0f && s.v < 34.0f) return s.u < 0.0f ? FromBytes(255, 70, 70) : FromBytes(90, 255, 120);
        return WingTone(s, kHull, 2.0f);
    }
    if (au > 12.4f && au < 13.6f && s.v > 19.0f && s.v <= 23.0f) return kMetal.lit;
    return kNone;
}

Rgbaf TailFin(const Spot &s)
{
    const float au = std::fabs(s.u);
    if (au < 3.5f || au > 7.6f) return kNone;
    const float lead = 31.0f + (au - 4.0f) * 1.3f;
    if (s.v < lead || s.v > 40.5f) return kNone;
    return WingTone(s, kWing, s.v - lead);
}

Rgbaf Nozzle(const Spot &s)
{
    const float du = std::fabs(std::fabs(s.u) - 2.2f);
    if (du > 1.3f || s.v < 39.0f || s.v > 42.0f) return kNone;
    return du < 0.6f && s.v > 40.5f ? kMetal.dark : kMetal.base;
}

Rgbaf Flame(const Spot &s)
{
    const float t = (s.v - 42.0f) / 5.5f;
    if (t < 0.0f || t > 1.0f) return kNone;
    const float du = std::fabs(std::fabs(s.u) - 2.2f);
    if (du > 1.4f * (1.0f - 0.7f * t)) return kNone;
    if (t < 0.2f) return FromBytes(255, 252, 214);
    if (t < 0.45f) return FromBytes(255, 206, 92);
    if (t < 0.75f) return FromBytes(255, 124, 44, 230);
    return FromBytes(220, 64, 40, 150);
}

// Front parts first: the first part that claims a cell wins.
Rgbaf ShipPart(const Spot &s)
{
    for (auto part : {Hull, Nozzle, Intakes, WingGun, MainWing, TailFin, Flame}) {
        if (const Rgbaf c = part(s); c.a > 0.0f) return c;
    }
    return kNone;
}

// Maps a screen cell into ship coordinates for the given bank.
Spot ToShip(int col, int row, int bank)
{
    const float u = col + 0.5f - kAxis - kSlide * static_cast<float>(bank);
    const bool lowered = bank != 0 && u * static_cast<float>(bank) > 0.0f;
    const float squeeze = bank == 0 ? 1.0f : (lowered ? 0.55f : 0.92f);
    return {u / squeeze, row + 0.5f, bank, lowered};
}

bool IsSolid(const Grid &g, int col, int row)
{
    if (col < 0 || row < 0 || col >= kCols || row >= kRows) return false;
    return g[row * kCols + col].a >= 1.0f;
}

// A dark rim around every solid cell keeps the ship readable on any
// background, which is the point of pixel-art outlines.
void AddOutline(Grid &g)
{
    Grid out = g;
    for (int row = 0; row < kRows; row++) {
        for (int col = 0; col < kCols; col++) {
            if (g[row * kCols + col].a > 0.0f) continue;
            if (IsSolid(g, col - 1, row) || IsSolid(g, col + 1, row) || IsSolid(g, col, row - 1) ||
                IsSolid(g, col, row + 1)) {
                out[row * kCols + col] = kOutline;
            }
        }
    }
    g = out;
}

// Soft light spilling from the two exhausts, painted under the hull.
void EngineGlow(Image *image, int bank)
{
    for (float side : {-1.0f, 1.0f}) {
        const bool lowered = bank != 0 && side * static_cast<float>(bank) > 0.0f;
        const float squeeze = bank == 0 ? 1.0f : (lowered ? 0.55f : 0.92f);
        const float cx = (kAxis + kSlide * static_cast<float>(bank) + side * 2.2f * squeeze) * kCell;
        const float cy = 44.0f * kCell;
        for (int y = 72; y < image->height; y++) {
            for (int x = 0; x < image->width; x++) {
                const float d = std::hypot(x + 0.5f - cx, (y + 0.5f - cy) * 0.8f) / 9.0f;
                if (d < 1.0f) BlendPixel(image, x, y, WithAlpha(kExhaust, 0.55f * (1.0f - d) * (1.0f - d)));
            }
        }
    }
}

} // namespace

Image DrawShip(int bank)
{
    Grid grid;
    for (int row = 0; row < kRows; row++) {
        for (int col = 0; col < kCols; col++) grid[row * kCols + col] = ShipPart(ToShip(col, row, bank));
    }
    AddOutline(grid);

    Image image = GenImageColor(shipPictureWidth, shipPictureHeight, BLANK);
    EngineGlow(&image, bank);
    for (int row = 0; row < kRows; row++) {
        for (int col = 0; col < kCols; col++) {
            for (int dy = 0; dy < kCell; dy++) {
                for (int dx = 0; dx < kCell; dx++) {
                    BlendPixel(&image, col * kCell + dx, row * kCell + dy, grid[row * kCols + col]);
                }
            }
        }
    }
    return image;
}

} // namespace assets
