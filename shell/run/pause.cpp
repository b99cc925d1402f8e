// pause.cpp: the pause. Only a run pauses: the title and the score screen go on.
#include "pause.h"

#include "../../headers/game.h"
#include "../input/input.h"

namespace {
bool held = false;
bool playOutOfFocus = false; // a save started the try again: it plays on until the window is back
bool waiting = false;        // a practice start, held until the player is there

bool playerIsThere()
{
    for (int key : {KEY_Z, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_LEFT_SHIFT})
        if (keyDown(key)) return true;
    return false;
}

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
        held = waiting = false;
    } else if (held) {
        if (keyPressed(KEY_P) || (waiting && playerIsThere())) held = waiting = false;
    } else if (keyPressed(KEY_P) || outOfFocus()) {
        held = true;
    }
    return held;
}

bool paused() { return held; }
void endPause()
{
    held = waiting = false;
    playOutOfFocus = false;
}

void holdForPlayer() { held = waiting = true; }
bool heldForPlayer() { return waiting; }

void playOnOutOfFocus() { playOutOfFocus = true; }
