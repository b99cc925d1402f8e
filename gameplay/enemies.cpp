// enemies.cpp: the enemy pass. Each enemy is drawn where it stands, then moves, then
// the two firing kinds shoot at the ship: Direct in a burst of five at the start of
// every second, Shotgunner in a fan of three mid-second.
#include "../headers/draw.h"
#include "../headers/rules.h"
#include "gameplay.h"
#include "raymath.h"
#include "walk.h"

static void aimedShot(const enemy &e, Vector2 target)
{
    Vector2 from = {e.posX, e.posY};
    Vector2 direction = Vector2Normalize(Vector2Subtract(target, from));
    game.bullets.emplace_back(false, e.posX, e.posY, 0, 20, 20, direction.x * aimedShotSpeed,
                              direction.y * aimedShotSpeed);
}

static void fire(const enemy &e)
{
    const player &ship = game.character;
    float x = static_cast<float>(ship.posX);
    float y = static_cast<float>(ship.posY);
    if (e.enemyType == directType && game.secondFrame % directShotEvery == 0 && game.secondFrame <= directLastShot)
        aimedShot(e, {x, y});
    if (e.enemyType == shotgunnerType && game.secondFrame == shotgunnerShot) {
        aimedShot(e, {static_cast<float>(ship.posX - 100), y});
        aimedShot(e, {x, y});
        aimedShot(e, {static_cast<float>(ship.posX + 100), y});
    }
}

void enemyPass()
{
    if (game.enemies.empty()) return;
    int width = GetScreenWidth();
    int height = GetScreenHeight();
    walkKeeping(game.enemies, [&](enemy &e) {
        if (enemyOut(e, width, height)) return false;
        float r = static_cast<float>(e.radius);
        drawCentred(game.enemyIdle, e.posX, e.posY, r, r);
        e.posY += e.momentumY;
        e.posX += e.momentumX;
        fire(e);
        return true;
    });
}
