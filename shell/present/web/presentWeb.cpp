// presentWeb.cpp: frames in the browser page. The canvas keeps the playfield's own
// size (800 x 960) and the page scales it (web/); the game draws into the playfield
// picture as in the window. The browser drives the frames from its animation frames,
// at whatever rate the display runs; each runs the game's steps that the step clock
// has come to (stepClock.h).
#include <emscripten/emscripten.h>

#include "../../seam/realCalls.h"
#include "../playfield/playfield.h"
#include "../present.h"
#include "raylib.h"
#include "stepClock.h"
#include "webMute.h"
#include "webRecords.h"

namespace {

void (*step)() = nullptr;
stepClock pace;

void animationFrame()
{
    for (long long n = pace.stepsAt(emscripten_get_now()); n > 0; --n) step();
    followMute();
}

// F12's picture is written into the page's own files; the page offers it as a download.
EM_JS(void, announceScreenshot, (const char *path), {
    if (Module.onScreenshot) Module.onScreenshot(UTF8ToString(path));
});

void showAndAnnounce()
{
    std::string saved = showPlayfield();
    if (!saved.empty()) announceScreenshot(saved.c_str());
}

} // namespace

void presentOpenWindow(int width, int height, const char *title)
{
    __real_InitWindow(width, height, title);
    openPlayfield(width, height);
}

void presentFrameStart()
{
    __real_BeginDrawing();
    playfieldFrameStart();
}

void presentFrameEnd()
{
    playfieldFrameEnd();
    showAndAnnounce();
    __real_EndDrawing();
}

void presentHeldFrame()
{
    __real_BeginDrawing();
    showAndAnnounce();
    __real_EndDrawing();
}

// F11 is the browser's own, and the page has a button for full screen.
void presentToggleFullscreen() {}

int presentWindowWidth() { return __real_GetScreenWidth(); }
int presentWindowHeight() { return __real_GetScreenHeight(); }
// Only the headless runner is told a size.
void presentSetWindowSize(int, int) {}

bool presentHasPlayer() { return true; }

// The page keeps its records as the window does, from the replays in the browser's
// storage, and checks every one of them for its list of replays (webRecords.cpp).
recordPace presentRecordPace()
{
    presentWebRecords();
    return recordPace::paced;
}

void presentClosing() {}

bool presentPointer(float &x, float &y)
{
    Vector2 mouse = GetMousePosition();
    return playfieldPoint(mouse.x, mouse.y, x, y);
}

// Only the headless runner places the pointer itself.
void presentSetPointer(float, float) {}

// raylib's own pacing would wait inside each step, a busy wait in a page, which
// starves the browser of the time it draws in; here the browser's clock paces.
void presentRunFrames(void (*frame)())
{
    SetTargetFPS(0);
    step = frame;
    pace.startedAt = emscripten_get_now();
    emscripten_set_main_loop(animationFrame, 0, true);
}

// For the page's tests: the steps run, the steps let go after slow moments, and the
// time the clock last looked (the browser's, in milliseconds).
extern "C" EMSCRIPTEN_KEEPALIVE double vornakStepsTaken() { return static_cast<double>(pace.taken); }
extern "C" EMSCRIPTEN_KEEPALIVE double vornakStepsLetGo() { return static_cast<double>(pace.letGo); }
extern "C" EMSCRIPTEN_KEEPALIVE double vornakStepClockTime() { return pace.lastLook; }
