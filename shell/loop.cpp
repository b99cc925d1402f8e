// loop.cpp: the layer's frame loop. Each frame it reads its own keys, then either
// holds the picture (a pause) or hands the game its keys and runs the game's frame.
#include <algorithm>

#include "../headers/game.h"
#include "overlay.h"
#include "pause.h"
#include "practice.h"
#include "present.h"
#include "screenshot.h"
#include "seam.h"
#include "shell.h"

namespace {

bool untouchableShip = false;

std::vector<int> sampleGameKeys()
{
    std::vector<int> held;
    for (int key : seam::gameKeys())
        if (seam::platformKeyDown(key)) held.push_back(key);
    return held;
}

void authorKeys()
{
    if (seam::platformKeyPressed(KEY_F1)) toggleAuthorView();
    if (seam::platformKeyPressed(KEY_F12)) requestScreenshot();
    // R starts the same try again, from a run or from the score screen.
    if (seam::platformKeyPressed(KEY_R) && !game.titleScreen && retry()) endPause();
}

void gameFrame()
{
    seam::holdKeys(sampleGameKeys());
    bool choosing = game.titleScreen;
    UpdateDrawFrame();
    if (choosing && !game.titleScreen) noteTitleChoice();
    if (untouchableShip) game.dead = false;
}

} // namespace

void shellFrame()
{
    authorKeys();
    if (!pausedThisFrame()) {
        gameFrame();
        return;
    }
    if (seam::platformKeyPressed(KEY_M)) switchMute();
    presentHeldFrame();
}

int runShell(const shellOptions &options)
{
    untouchableShip = options.untouchable;
    startUp();
    if (!options.stage.empty()) startRun({options.stage, options.fromFrame});
    while (!WindowShouldClose()) shellFrame();
    CloseWindow();
    return 0;
}

void resetShell()
{
    untouchableShip = false;
    forgetStart();
    endPause();
    seam::holdKeys({});
    seam::holdKeys({});
    if (authorViewOn()) toggleAuthorView();
}
