// entities.h: the game's four entity classes and the collision geometry that the
// bullet passes share. Positions are window pixels from the top-left corner, y down;
// momentum is pixels per frame.
#pragma once

#include <string>

#include "raylib.h"
#include "rules.h"

class player {
public:
    int posX = 400;
    int posY = 300;
    int radius = 20;
    Texture idleSprite{};
    int speed = 10;

    player(int X, int Y, int rad, Texture idle) : posX(X), posY(Y), radius(rad), idleSprite(idle) {}
};

class enemy {
public:
    float posX = 400;
    float posY = 300;
    float momentumX = 0;
    float momentumY = 0;
    int radius = 20;
    std::string enemyType;
    int speed = 10;
    int lifetime = 0;

    enemy(float setX, float setY, int rad, float setMomentumX, float setMomentumY, std::string setType)
        : posX(setX), posY(setY), momentumX(setMomentumX), momentumY(setMomentumY), radius(rad),
          enemyType(std::move(setType))
    {
    }
};

class bullet {
public:
    float posX = 0;
    float posY = 0;
    float momentumX = 0;
    float momentumY = 0;
    float sizeX = 5;
    float sizeY = 10;
    bool playerBullet = false;
    bool grazed = false;
    int lifetime = 0;
    int damage = 1;

    bullet(bool friendly, float setPosX, float setPosY, float power, float setXSize, float setYSize, float setMomentumX,
           float setMomentumY)
        : posX(setPosX), posY(setPosY), momentumX(setMomentumX), momentumY(setMomentumY), sizeX(setXSize),
          sizeY(setYSize), playerBullet(friendly), damage(static_cast<int>(power))
    {
    }
};

class combo {
public:
    std::string comboText;
    int lifetime = 0;

    explicit combo(std::string text) : comboText(std::move(text)) {}
};

// A closed, axis-aligned box: touching edges overlap, and a box with a nan edge
// overlaps nothing because every comparison with nan is false.
struct box {
    float left;
    float right;
    float top;
    float bottom;
};

inline bool overlaps(const box &a, const box &b)
{
    return a.bottom >= b.top && b.bottom >= a.top && a.right >= b.left && b.right >= a.left;
}

// Bullets are square for collisions: sizeX is the half-extent on both axes.
inline box bulletBox(const bullet &b)
{
    return {b.posX - b.sizeX, b.posX + b.sizeX, b.posY - b.sizeX, b.posY + b.sizeX};
}

// The enemy's position is its box's top-left corner, though its sprite is centred there.
inline box enemyBox(const enemy &e)
{
    return {e.posX, e.posX + static_cast<float>(e.radius), e.posY, e.posY + static_cast<float>(e.radius)};
}

inline box hurtBox(const player &p)
{
    return {static_cast<float>(p.posX), static_cast<float>(p.posX + p.radius), static_cast<float>(p.posY),
            static_cast<float>(p.posY + p.radius)};
}

inline box grazeBox(const player &p)
{
    return {static_cast<float>(p.posX - grazeReach), static_cast<float>(p.posX + p.radius + grazeReach),
            static_cast<float>(p.posY - grazeReach), static_cast<float>(p.posY + p.radius + grazeReach)};
}

// Only y counts for bullets: one drifting sideways with no vertical momentum stays.
inline bool bulletOut(const bullet &b, int screenHeight)
{
    return b.posY <= -bulletMargin || b.posY >= static_cast<float>(screenHeight + bulletMargin);
}

inline bool enemyOut(const enemy &e, int screenWidth, int screenHeight)
{
    return e.posX < -enemyMargin || e.posX > static_cast<float>(screenWidth + enemyMargin) || e.posY < -enemyMargin ||
           e.posY > static_cast<float>(screenHeight + enemyMargin);
}
