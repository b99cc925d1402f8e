// presentHeadless.cpp: frames in the headless runner. Every call goes straight to the
// stand-in, so the trace holds the layer's overlays where the window shows them, just
// before the frame's EndDrawing; a screenshot is the stand-in's TakeScreenshot line.
#include "../../seam/realCalls.h"
#include "../frameLog.h"
#include "../overlay.h"
#include "../present.h"
#include "../screenshot.h"
#include "raylib.h"

void presentOpenWindow(int width, int height, const char *title) { __real_InitWindow(width, height, title); }

void presentFrameStart() { __real_BeginDrawing(); }

void presentFrameEnd()
{
    drawOverlays();
    std::string screenshot = takePendingScreenshot();
    if (!screenshot.empty()) {
        TakeScreenshot(screenshot.c_str());
        logFrameEvent("TakeScreenshot \"" + screenshot + "\"");
    }
    __real_EndDrawing();
}

void presentHeldFrame()
{
    __real_BeginDrawing();
    presentFrameEnd();
}

void presentToggleFullscreen() { ToggleBorderlessWindowed(); }

namespace {
int windowWidth = 0, windowHeight = 0;
} // namespace

int presentWindowWidth() { return windowWidth > 0 ? windowWidth : __real_GetScreenWidth(); }
int presentWindowHeight() { return windowHeight > 0 ? windowHeight : __real_GetScreenHeight(); }

void presentSetWindowSize(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
}

// The trace ends as the game's own start-up and loop end it: nothing more.
bool presentHasPlayer() { return false; }

// All checked as they come, so that the trace does not depend on the machine's speed;
// and from the replays alone, never a cache an earlier run left.
recordPace presentRecordPace() { return recordPace::unbounded; }

void presentClosing() {}

void presentRunFrames(void (*frame)())
{
    while (!WindowShouldClose()) frame();
}

namespace {
bool pointing = false;
float pointerX = 0, pointerY = 0;
} // namespace

bool presentPointer(float &x, float &y)
{
    x = pointerX;
    y = pointerY;
    return pointing;
}

void presentSetPointer(float x, float y)
{
    pointing = x >= 0 && y >= 0;
    pointerX = x;
    pointerY = y;
}
