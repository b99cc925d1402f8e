// presentWindow.cpp: frames in the real window. The game draws into the playfield
// picture (playfield.h), shown as large as the window allows; the window opens
// resizable, as large as the monitor fits at a whole-number scale.
#include <algorithm>
#include <cmath>

#include "../../records/recordsView.h"
#include "../../seam/realCalls.h"
#include "../fitScale.h"
#include "../playfield/playfield.h"
#include "../present.h"
#include "padLibrary.h"
#include "raylib.h"

#if defined(PLATFORM_DESKTOP_SDL)
#include <SDL.h>
#endif

namespace {

// The part of the monitor that windows may use: without the task bars where the
// platform tells, else the whole monitor.
Rectangle usableArea()
{
#if defined(PLATFORM_DESKTOP_SDL)
    SDL_Rect bounds;
    int display = std::max(0, SDL_GetWindowDisplayIndex(SDL_GL_GetCurrentWindow()));
    if (SDL_GetDisplayUsableBounds(display, &bounds) == 0)
        return {static_cast<float>(bounds.x), static_cast<float>(bounds.y), static_cast<float>(bounds.w),
                static_cast<float>(bounds.h)};
#endif
    int monitor = GetCurrentMonitor();
    Vector2 at = GetMonitorPosition(monitor);
    return {at.x, at.y, static_cast<float>(GetMonitorWidth(monitor)), static_cast<float>(GetMonitorHeight(monitor))};
}

// The largest whole-number scale of the playfield that fits; where even 1 does not,
// the largest smaller size of its shape.
void fitWindowToMonitor(int width, int height)
{
    Rectangle area = usableArea();
    if (area.width <= 0 || area.height <= 0) return;
    float fit = std::min(area.width / static_cast<float>(width), area.height / static_cast<float>(height));
    float scale = fit >= 1 ? std::floor(fit) : fit;
    if (scale == 1) return;
    int w = static_cast<int>(std::floor(static_cast<float>(width) * scale));
    int h = static_cast<int>(std::floor(static_cast<float>(height) * scale));
    SetWindowSize(w, h);
    SetWindowPosition(static_cast<int>(area.x + (area.width - static_cast<float>(w)) / 2),
                      static_cast<int>(area.y + (area.height - static_cast<float>(h)) / 2));
}

// No smaller than the records' text stays readable in (recordsView.h), unless the window
// opened smaller still.
void keepReadableSize(int width, int height)
{
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float opened =
        fitScale(static_cast<float>(__real_GetScreenWidth()), static_cast<float>(__real_GetScreenHeight()), w, h);
    float scale = std::min(smallestReadableScale(), opened);
    SetWindowMinSize(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)));
}

} // namespace

void presentOpenWindow(int width, int height, const char *title)
{
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    __real_InitWindow(width, height, title);
    openPlayfield(width, height);
    fitWindowToMonitor(width, height);
    keepReadableSize(width, height);
}

void presentFrameStart()
{
    holdPadLibrary();
    __real_BeginDrawing();
    playfieldFrameStart();
}

void presentFrameEnd()
{
    playfieldFrameEnd();
    showPlayfield();
    __real_EndDrawing();
}

void presentHeldFrame()
{
    __real_BeginDrawing();
    showPlayfield();
    __real_EndDrawing();
}

void presentToggleFullscreen() { ToggleBorderlessWindowed(); }

int presentWindowWidth() { return __real_GetScreenWidth(); }
int presentWindowHeight() { return __real_GetScreenHeight(); }
// Only the headless runner is told a size.
void presentSetWindowSize(int, int) {}

// The sound device's own thread is stopped before the process ends, rather than left
// running while the window and the libraries under it go away: under wine, a device
// left open at exit has been seen to crash the game as it closed.
bool presentHasPlayer() { return true; }

// Checked between frames within a budget, so that no frame is late for them.
recordPace presentRecordPace() { return recordPace::paced; }

void presentClosing()
{
    if (IsAudioDeviceReady()) CloseAudioDevice();
}

void presentRunFrames(void (*frame)())
{
    while (!WindowShouldClose()) frame();
}

// The pointer in the playfield's coordinates, through the same placement it is drawn with.
bool presentPointer(float &x, float &y)
{
    Vector2 mouse = GetMousePosition();
    return playfieldPoint(mouse.x, mouse.y, x, y);
}

// Only the headless runner places the pointer itself.
void presentSetPointer(float, float) {}
