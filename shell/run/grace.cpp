// grace.cpp: the practice start's grace, counted in the game's frames.
#include "grace.h"

#include "../../headers/game.h"
#include "../seam/seam.h"

namespace {
int framesLeft = 0;
} // namespace

void startGrace(int frames)
{
    framesLeft = frames;
    seam::silence(frames > 0 ? &game.deathSFX : nullptr);
}

void endGrace() { startGrace(0); }

void graceFrameRan()
{
    if (framesLeft == 0) return;
    game.dead = false;
    if (--framesLeft == 0) endGrace();
}

void drawGraceMark()
{
    // A hit in this frame has marked the ship dead until the frame has run: the
    // shield shows over it all the same.
    if (game.titleScreen || framesLeft == 0 || framesLeft / 6 % 2 == 1) return;
    // Round the ship's picture, which is centred on its position.
    const player &ship = game.character;
    DrawCircle(ship.posX, ship.posY, shipPictureHeight / 2 + 6, Color{120, 200, 255, 90});
}
