// pause.cpp: the pause. Only a run pauses: the title and the score screen go on.
#include "pause.h"

#include "../../headers/game.h"
#include "../input/input.h"

namespace {
bool held = false;
bool playOutOfFocus = false; // a save started the try again: it plays on until the window is back

// Out of focus pauses, but not the try a save started while the author was in the editor.
bool outOfFocus()
{
    if (IsWindowFocused()) {
        playOutOfFocus = false;
        return false;
    }
    return !playOutOfFocus;
}
} // namespace

bool pausedThisFrame()
{
    bool inRun = !game.titleScreen && !game.dead;
    if (!inRun) {
        held = false;
    } else if (held) {
        if (keyPressed(KEY_P)) held = false;
    } else if (keyPressed(KEY_P) || outOfFocus()) {
        held = true;
    }
    return held;
}

bool paused() { return held; }
void endPause()
{
    held = false;
    playOutOfFocus = false;
}

void playOnOutOfFocus() { playOutOfFocus = true; }
