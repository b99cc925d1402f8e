// hostileBullets.cpp: the hostile-bullet pass. Drops bullets past the limits, moves
// and draws the hostile ones, and tests each against the ship: the hurt box kills,
// the larger graze box scores once per bullet. The pass goes on after a death.
#include "../headers/draw.h"
#include "gameplay.h"
#include "walk.h"

static void testAgainstShip(bullet &b)
{
    box hit = bulletBox(b);
    if (overlaps(hit, hurtBox(game.character))) {
        PlaySound(game.deathSFX);
        game.dead = true;
    }
    if (overlaps(hit, grazeBox(game.character)) && !b.grazed) {
        PlaySound(game.grazeSFX);
        game.comboVector.emplace_back("- Graze");
        game.score += grazePoints;
        b.grazed = true;
    }
}

void hostileBulletPass()
{
    if (game.bullets.empty()) return;
    int height = GetScreenHeight();
    walkKeeping(game.bullets, [&](bullet &b) {
        if (bulletOut(b, height)) return false;
        if (b.playerBullet) return true;
        b.lifetime += 1;
        b.posY += b.momentumY;
        b.posX += b.momentumX;
        drawCentred(game.enemyShot, b.posX, b.posY, b.sizeX, b.sizeY);
        testAgainstShip(b);
        return true;
    });
}
