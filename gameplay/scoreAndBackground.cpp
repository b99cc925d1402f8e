// scoreAndBackground.cpp: what the playfield shows besides its entities: the slowly
// scrolling background, the score line and the combo feed of kills and grazes.
#include "../headers/draw.h"
#include "gameplay.h"
#include "walk.h"

// The picture hangs from backgroundScroll: its bottom edge sits there, so it starts
// showing its bottom 960 rows and slides down until its top meets the window's.
void drawBackground()
{
    float w = static_cast<float>(game.stageBackground.width);
    float h = static_cast<float>(game.stageBackground.height);
    drawSprite(game.stageBackground, {0, 0, w, h}, {0, game.backgroundScroll, w, h}, {0, h});
}

void advanceBackground()
{
    float h = static_cast<float>(game.stageBackground.height);
    if (game.backgroundScroll != h && game.secondFrame % 2 == 0) game.backgroundScroll += 1;
}

void drawScoreLine() { drawText("Score: " + paddedScore(game.score), 10, 10, 20, YELLOW); }

void drawComboFeed()
{
    for (std::size_t i = 0; i < game.comboVector.size(); ++i) {
        const combo &line = game.comboVector[i];
        Color color = line.comboText == "- Graze" ? ORANGE : RED;
        drawText(line.comboText, 10, static_cast<float>(40 + 20 * i), 20, color);
    }
}

// A line is shown with lifetimes 0 to 100, 101 frames, and dropped after the last.
void expireCombos()
{
    walkKeeping(game.comboVector, [](combo &line) {
        if (line.lifetime > 99) return false;
        line.lifetime += 1;
        return true;
    });
}
