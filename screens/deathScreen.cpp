// deathScreen.cpp: the screen after a death. It shows the final score; a new press of
// Z puts the run's state back and returns to the title.
#include "../headers/draw.h"
#include "../headers/rules.h"
#include "screens.h"

void putRunBack()
{
    game.character.posX = shipStartX;
    game.character.posY = shipStartY;
    game.score = 0;
    game.enemies.clear();
    game.bullets.clear();
    game.comboVector.clear();
    game.frame = 0;
    game.secondFrame = 0;
    game.backgroundScroll = fieldHeight;
}

static void restart()
{
    PlaySound(game.selectSFX);
    putRunBack();
    game.titleScreen = true;
    game.dead = false;
}

void runDeathScreen()
{
    std::string scoreText = "score: " + paddedScore(game.score);
    drawText("NICE ONE!!!!!!", 10, 10, 35, YELLOW);
    drawText(scoreText, 10, 60, 15, YELLOW);
    if (IsKeyPressed(KEY_Z)) restart();
    EndDrawing();
}
