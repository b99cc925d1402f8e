// titleScreen.cpp: the screen the game opens on. Up and Down move the highlight over
// the stages found at start-up, Z loads the highlighted one and starts it.
#include "../headers/draw.h"
#include "../headers/stages.h"
#include "screens.h"

static void moveHighlight()
{
    int count = static_cast<int>(game.stages.size());
    if (IsKeyPressed(KEY_DOWN) && game.titleScroll + 1 < count)
        game.titleScroll += 1;
    else if (IsKeyPressed(KEY_UP) && game.titleScroll > 0)
        game.titleScroll -= 1;
}

// With no stages there is nothing to start, so Z does nothing at all.
static void selectStage()
{
    if (!IsKeyPressed(KEY_Z) || game.stages.empty()) return;
    PlaySound(game.selectSFX);
    game.titleScreen = false;
    game.stageData = loadStage(game.stages[game.titleScroll]);
}

void runTitleScreen()
{
    drawText("Vornak", 10, 10, 35, YELLOW);
    std::string hint = "try cloning stage1 in stageData and\nediting it in notepad\nMute (press m to toggle): ";
    hint += game.muted ? "On" : "Off";
    drawText(hint, 10, 60, 15, YELLOW);

    moveHighlight();
    selectStage();

    // Drawn after the keys, so a move shows in the same frame.
    for (std::size_t i = 0; i < game.stages.size(); ++i) {
        Color color = static_cast<int>(i) == game.titleScroll ? RED : RAYWHITE;
        drawText(game.stages[i], 10, static_cast<float>(130 + 20 * i), 15, color);
    }
    EndDrawing();
}
