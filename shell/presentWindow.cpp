// presentWindow.cpp: frames in the real window. The game draws into a playfield
// picture of its own size (800 x 960), whatever the window's; each frame shows that
// picture as large as the window allows, whole and in its own shape, with black bars
// where the shapes differ: crisp at whole-number scales, smooth in between. The
// layer's overlays go over it, and a pause shows the last picture again.
#include <algorithm>
#include <cmath>

#include "frameLog.h"
#include "overlay.h"
#include "padLibrary.h"
#include "present.h"
#include "raylib.h"
#include "rlgl.h"
#include "screenshot.h"

#if defined(PLATFORM_DESKTOP_SDL)
#include <SDL.h>
#endif

extern "C" {
void __real_InitWindow(int width, int height, const char *title);
void __real_BeginDrawing();
void __real_EndDrawing();
void __real_ClearBackground(Color color);
int __real_GetScreenWidth();
int __real_GetScreenHeight();
}

namespace {

RenderTexture2D playfield{};
int filter = -1;

constexpr int colourBufferBit = 0x00004000; // GL_COLOR_BUFFER_BIT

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

// Where the playfield goes in the window, and at what scale.
struct placement {
    Rectangle dest;
    float scale;
};

placement place()
{
    float w = static_cast<float>(playfield.texture.width), h = static_cast<float>(playfield.texture.height);
    float windowW = static_cast<float>(__real_GetScreenWidth()), windowH = static_cast<float>(__real_GetScreenHeight());
    float scale = std::min(windowW / w, windowH / h);
    if (scale <= 0) scale = 1;
    float dw = w * scale, dh = h * scale;
    return {{std::round((windowW - dw) / 2), std::round((windowH - dh) / 2), dw, dh}, scale};
}

// The picture is copied as it is: it was blended when drawn, and its alpha is not
// a coverage to blend with again. At whole-number scales it is copied pixel for
// pixel, the cheapest way; in between it is drawn smoothly.
void drawPlayfield(const placement &at)
{
    float w = static_cast<float>(playfield.texture.width), h = static_cast<float>(playfield.texture.height);
    if (at.scale == std::floor(at.scale)) {
        int windowH = __real_GetScreenHeight();
        int x = static_cast<int>(at.dest.x), y = windowH - static_cast<int>(at.dest.y + at.dest.height);
        rlDrawRenderBatchActive();
        rlBindFramebuffer(RL_READ_FRAMEBUFFER, playfield.id);
        rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
        rlBlitFramebuffer(0, 0, static_cast<int>(w), static_cast<int>(h), x, y, x + static_cast<int>(at.dest.width),
                          y + static_cast<int>(at.dest.height), colourBufferBit);
        rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
        return;
    }
    if (filter != TEXTURE_FILTER_BILINEAR) SetTextureFilter(playfield.texture, filter = TEXTURE_FILTER_BILINEAR);
    rlSetBlendFactors(RL_ONE, RL_ZERO, RL_FUNC_ADD);
    BeginBlendMode(BLEND_CUSTOM);
    DrawTexturePro(playfield.texture, {0, 0, w, -h}, at.dest, {0, 0}, 0, WHITE);
    EndBlendMode();
}

// The overlays are drawn in the playfield's coordinates, scaled with it.
void drawScaledOverlays(const placement &at)
{
    rlDrawRenderBatchActive();
    rlPushMatrix();
    rlTranslatef(at.dest.x, at.dest.y, 0);
    rlScalef(at.scale, at.scale, 1);
    drawOverlays();
    rlDrawRenderBatchActive();
    rlPopMatrix();
}

void saveScreenshot()
{
    std::string path = takePendingScreenshot();
    if (path.empty()) return;
    rlDrawRenderBatchActive();
    Image picture = LoadImageFromScreen();
    ExportImage(picture, path.c_str());
    UnloadImage(picture);
    logFrameEvent("TakeScreenshot \"" + path + "\"");
}

void show()
{
    placement at = place();
    __real_ClearBackground(BLACK);
    drawPlayfield(at);
    drawScaledOverlays(at);
    saveScreenshot();
}

} // namespace

void presentOpenWindow(int width, int height, const char *title)
{
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    __real_InitWindow(width, height, title);
    playfield = LoadRenderTexture(width, height);
    fitWindowToMonitor(width, height);
}

void presentFrameStart()
{
    holdPadLibrary();
    __real_BeginDrawing();
    BeginTextureMode(playfield);
}

void presentFrameEnd()
{
    EndTextureMode();
    show();
    __real_EndDrawing();
}

void presentHeldFrame()
{
    __real_BeginDrawing();
    show();
    __real_EndDrawing();
}

void presentToggleFullscreen() { ToggleBorderlessWindowed(); }

int presentWindowWidth() { return __real_GetScreenWidth(); }
int presentWindowHeight() { return __real_GetScreenHeight(); }

// The sound device's own thread is stopped before the process ends, rather than left
// running while the window and the libraries under it go away: under wine, a device
// left open at exit has been seen to crash the game as it closed.
void presentClosing()
{
    if (IsAudioDeviceReady()) CloseAudioDevice();
}

// The pointer in the playfield's coordinates, through the same placement it is drawn with.
bool presentPointer(float &x, float &y)
{
    placement at = place();
    Vector2 mouse = GetMousePosition();
    x = (mouse.x - at.dest.x) / at.scale;
    y = (mouse.y - at.dest.y) / at.scale;
    return x >= 0 && y >= 0 && x < at.dest.width / at.scale && y < at.dest.height / at.scale;
}

// Only the headless runner places the pointer itself.
void presentSetPointer(float, float) {}
