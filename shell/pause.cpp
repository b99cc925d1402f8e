// pause.cpp: the pause. Only a run pauses: the title and the score screen go on.
#include "pause.h"

#include "../headers/game.h"
#include "input.h"

namespace {
bool held = false;
}

bool pausedThisFrame()
{
    bool inRun = !game.titleScreen && !game.dead;
    if (!inRun) {
        held = false;
    } else if (held) {
        if (keyPressed(KEY_P)) held = false;
    } else if (keyPressed(KEY_P) || !IsWindowFocused()) {
        held = true;
    }
    return held;
}

bool paused() { return held; }
void endPause() { held = false; }
