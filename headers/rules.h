// rules.h: the game's facts, each written once: the field and its frame rate, the
// ship, where the passes remove things, the kinds of a spawn line and which of them
// fire, the sizes of the pictures and the font's code points. The game's code reads
// them, and so does every tool (the checker, the pattern maker, the author's aids,
// the picture and asset makers), so that a tool moves with the game or fails to build.
// Plain constants, free of raylib: the stage format and the pattern library read it.
#pragma once

#include <array>
#include <string_view>

// ---- the field ----

// The window the game opens, and so the playfield the layer shows.
inline constexpr int fieldWidth = 800;
inline constexpr int fieldHeight = 960;

// The game's frame rate. The second clock counts the frames of a second: it is back
// at 0 after this many.
inline constexpr int framesPerSecond = 60;

// ---- the ship ----

// Where a run starts it, and the side of its hurt box (which hangs from its position).
inline constexpr int shipStartX = 400;
inline constexpr int shipStartY = 800;
inline constexpr int shipHurtSize = 8;
// How far the graze box reaches past the hurt box on each side.
inline constexpr int grazeReach = 20;

// ---- points ----

// What a bullet's first touch of the graze box scores, and what a kill scores.
inline constexpr int grazePoints = 5;
inline constexpr int killPoints = 50;

// ---- removal ----

// An enemy is removed once it is more than this past any edge of the field; a bullet
// once it is this far or further above or below it (bullets leave by y alone).
inline constexpr int enemyMargin = 25;
inline constexpr int bulletMargin = 50;

// The same limits on the field: the passes take them from the screen's size, which
// is the field's.
inline constexpr int enemyLeft = -enemyMargin;
inline constexpr int enemyRight = fieldWidth + enemyMargin;
inline constexpr int enemyTop = -enemyMargin;
inline constexpr int enemyBottom = fieldHeight + enemyMargin;
inline constexpr int bulletTop = -bulletMargin;
inline constexpr int bulletBottom = fieldHeight + bulletMargin;

// ---- the kinds of a spawn line ----

// A spawn line's type names what it makes. Any other type is an enemy that only drifts.
inline constexpr std::string_view directType = "Direct";         // fires at the start of each second
inline constexpr std::string_view shotgunnerType = "Shotgunner"; // fires a fan of three mid-second
inline constexpr std::string_view bulletType = "Bullet";         // a hostile bullet, not an enemy

struct spawnKind {
    std::string_view name;
    bool fires; // at the ship, from where it stands
};
inline constexpr std::array<spawnKind, 3> spawnKinds = {{
    {directType, true},
    {shotgunnerType, true},
    {bulletType, false},
}};

inline constexpr const spawnKind *kindOfType(std::string_view type)
{
    for (const spawnKind &kind : spawnKinds)
        if (kind.name == type) return &kind;
    return nullptr;
}

inline constexpr bool isKnownType(std::string_view type) { return kindOfType(type) != nullptr; }

inline constexpr bool firesAtShip(std::string_view type)
{
    const spawnKind *kind = kindOfType(type);
    return kind != nullptr && kind->fires;
}

// The values of the second clock on which the firing kinds fire: Direct on every
// directShotEvery-th one up to directLastShot, Shotgunner on shotgunnerShot alone.
inline constexpr int directShotEvery = 2;
inline constexpr int directLastShot = 10;
inline constexpr int shotgunnerShot = 30;
// An aimed shot's pixels a frame.
inline constexpr int aimedShotSpeed = 10;

// ---- the pictures ----

// The ship's picture, drawn whole and centred on its position.
inline constexpr int shipPictureWidth = 64;
inline constexpr int shipPictureHeight = 96;
// The player's shot: its picture and the box it hits with.
inline constexpr int shotSize = 20;
// An enemy of size s shows the top-left s x s of its picture, and a stage's bullet
// likewise: sizes past these show no more of the thing.
inline constexpr int enemyPictureSize = 64;
inline constexpr int bulletPictureSize = 20;

// ---- the font ----

inline constexpr int fontCodepointCount = 512;

// Printable Basic Latin, then the Cyrillic block but for its last codepoint, so
// that stage names written in Cyrillic show on the title screen.
inline void fillCodepoints(int (&codepoints)[fontCodepointCount])
{
    for (int &c : codepoints) c = 0;
    for (int i = 0; i <= 94; i++) codepoints[i] = 32 + i;
    for (int i = 96; i <= 350; i++) codepoints[i] = 1024 + (i - 96);
}
