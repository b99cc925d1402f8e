// playerControl.cpp: the ship. Arrows move it, Left Shift slows it and shows its
// reference point, Z fires on every fourth frame of the second clock.
#include "../headers/draw.h"
#include "../headers/rules.h"
#include "gameplay.h"

Texture movePlayer()
{
    player &ship = game.character;
    Texture playerTexture = game.playerIdle;
    ship.speed = IsKeyDown(KEY_LEFT_SHIFT) ? 4 : 8;

    // Each key moves and is clamped on its own, so both horizontal keys held from
    // the left edge end at x = speed.
    if (IsKeyDown(KEY_LEFT)) {
        ship.posX -= ship.speed;
        playerTexture = game.playerLeft;
        if (ship.posX < 0) ship.posX = 0;
    }
    if (IsKeyDown(KEY_RIGHT)) {
        ship.posX += ship.speed;
        playerTexture = game.playerRight;
        if (ship.posX > GetScreenWidth()) ship.posX = GetScreenWidth();
    }
    if (IsKeyDown(KEY_UP)) {
        ship.posY -= ship.speed;
        if (ship.posY < 0) ship.posY = 0;
    }
    if (IsKeyDown(KEY_DOWN)) {
        ship.posY += ship.speed;
        if (ship.posY > GetScreenHeight()) ship.posY = GetScreenHeight();
    }

    if (IsKeyDown(KEY_Z) && game.secondFrame % 4 == 0) {
        PlaySound(game.shootSFX);
        game.bullets.emplace_back(true, static_cast<float>(ship.posX), static_cast<float>(ship.posY - 20), 1, shotSize,
                                  shotSize, 0, 10);
    }
    return playerTexture;
}

void drawPlayer(Texture playerTexture)
{
    const player &ship = game.character;
    drawCentred(playerTexture, static_cast<float>(ship.posX), static_cast<float>(ship.posY), shipPictureWidth,
                shipPictureHeight);
    if (IsKeyDown(KEY_LEFT_SHIFT)) {
        DrawCircle(ship.posX, ship.posY, static_cast<float>(ship.radius), RED);
        DrawCircle(ship.posX, ship.posY, static_cast<float>(ship.radius - 5), RAYWHITE);
    }
}
