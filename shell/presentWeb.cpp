// presentWeb.cpp: frames in the browser page. The canvas keeps the playfield's own
// size (800 x 960) and the page scales it (web/); the game draws into the playfield
// picture as in the window. The browser drives the frames from its animation frames,
// at whatever rate the display runs: each runs as many of the game's steps as the
// clock has reached at 60 a second, and after a slow moment (or a hidden tab) no more
// than a few, letting the rest of the time go rather than running ever further behind.
#include <emscripten/emscripten.h>

#include "playfield.h"
#include "present.h"
#include "raylib.h"

extern "C" {
void __real_InitWindow(int width, int height, const char *title);
void __real_BeginDrawing();
void __real_EndDrawing();
int __real_GetScreenWidth();
int __real_GetScreenHeight();
}

namespace {

constexpr double stepMilliseconds = 1000.0 / 60.0;
constexpr long long mostStepsAtOnce = 4;

void (*step)() = nullptr;
double startedAt = 0;
long long stepsTaken = 0;

void animationFrame()
{
    auto due = static_cast<long long>((emscripten_get_now() - startedAt) / stepMilliseconds);
    if (due - stepsTaken > mostStepsAtOnce) stepsTaken = due - mostStepsAtOnce;
    for (; stepsTaken < due; ++stepsTaken) step();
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

void presentClosing() {}

// raylib's own pacing would wait inside each step, a busy wait in a page, which
// starves the browser of the time it draws in; here the browser's clock paces.
void presentRunFrames(void (*frame)())
{
    SetTargetFPS(0);
    step = frame;
    startedAt = emscripten_get_now();
    stepsTaken = 0;
    emscripten_set_main_loop(animationFrame, 0, true);
}
