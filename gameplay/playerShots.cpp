// playerShots.cpp: the player-shot pass. Drops bullets of either kind past the top or
// bottom limit, moves and draws the player's shots, and lets each kill the first
// enemy it touches.
#include "../headers/draw.h"
#include "gameplay.h"
#include "walk.h"

// On values 10-20, 30-40 and 50-60 of the second clock the shots show their second picture.
static Texture shotTexture()
{
    int s = game.secondFrame;
    bool second = (s >= 10 && s <= 20) || (s >= 30 && s <= 40) || (s >= 50 && s <= 60);
    return second ? game.playerShot2 : game.playerShot;
}

// Killed enemies stay in the list, marked, until the pass ends: later shots skip them,
// and the list is squeezed once instead of once per kill.
static bool killsEnemy(const bullet &shot, std::vector<char> &killed)
{
    box shotBox = bulletBox(shot);
    for (std::size_t i = 0; i < game.enemies.size(); ++i) {
        if (killed[i] || !overlaps(shotBox, enemyBox(game.enemies[i]))) continue;
        PlaySound(game.damageSFX);
        game.comboVector.emplace_back("- Kill");
        killed[i] = 1;
        game.score += killPoints;
        return true;
    }
    return false;
}

void playerShotPass()
{
    if (game.bullets.empty()) return;
    int height = GetScreenHeight();
    Texture texture = shotTexture();
    std::vector<char> killed(game.enemies.size(), 0);
    walkKeeping(game.bullets, [&](bullet &b) {
        if (bulletOut(b, height)) return false;
        if (!b.playerBullet) return true;
        b.lifetime += 1;
        b.posY -= b.momentumY;
        b.posX += b.momentumX;
        drawCentred(texture, b.posX, b.posY, b.sizeX, b.sizeY);
        return !killsEnemy(b, killed);
    });
    std::size_t index = 0;
    walkKeeping(game.enemies, [&](const enemy &) { return !killed[index++]; });
}
