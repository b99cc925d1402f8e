// presentWindow.cpp: frames in the real window. The game draws into a playfield
// picture of its own size; each frame shows that picture in the window with the
// layer's overlays over it, so that a pause can show the last frame again.
#include "../headers/game.h"
#include "overlay.h"
#include "present.h"
#include "screenshot.h"
#include "raylib.h"
#include "rlgl.h"

extern "C" {
void __real_InitWindow(int width, int height, const char *title);
void __real_BeginDrawing();
void __real_EndDrawing();
void __real_ClearBackground(Color color);
}

namespace {

RenderTexture2D playfield{};

// The picture is copied as it is: it was blended when drawn, and its alpha is not
// a coverage to blend with again.
void drawPlayfield()
{
    rlSetBlendFactors(RL_ONE, RL_ZERO, RL_FUNC_ADD);
    BeginBlendMode(BLEND_CUSTOM);
    float w = static_cast<float>(playfield.texture.width);
    float h = static_cast<float>(playfield.texture.height);
    DrawTexturePro(playfield.texture, {0, 0, w, -h}, {0, 0, w, h}, {0, 0}, 0, WHITE);
    EndBlendMode();
}

void saveScreenshot()
{
    std::string path = takePendingScreenshot();
    if (path.empty()) return;
    rlDrawRenderBatchActive();
    Image picture = LoadImageFromScreen();
    ExportImage(picture, path.c_str());
    UnloadImage(picture);
}

void show()
{
    __real_ClearBackground(BLACK);
    drawPlayfield();
    drawOverlays();
    saveScreenshot();
}

} // namespace

void presentOpenWindow(int width, int height, const char *title)
{
    __real_InitWindow(width, height, title);
    playfield = LoadRenderTexture(width, height);
}

void presentFrameStart()
{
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

