// playfield.cpp: the playfield picture and how it is shown. At whole-number scales it
// is copied pixel for pixel, the cheapest way and crisp; in between it is drawn
// smoothly. The overlays are drawn in the playfield's coordinates, scaled with it.
#include "playfield.h"

#include <algorithm>
#include <cmath>

#include "../../seam/realCalls.h"
#include "../fitScale.h"
#include "../frameLog.h"
#include "../overlay.h"
#include "../screenshot.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

RenderTexture2D playfield{};
int filter = -1;

constexpr int colourBufferBit = 0x00004000; // GL_COLOR_BUFFER_BIT

// Where the playfield goes on the screen, and at what scale.
struct placement {
    Rectangle dest;
    float scale;
};

placement place()
{
    float w = static_cast<float>(playfield.texture.width), h = static_cast<float>(playfield.texture.height);
    float screenW = static_cast<float>(__real_GetScreenWidth()), screenH = static_cast<float>(__real_GetScreenHeight());
    float scale = fitScale(screenW, screenH, w, h);
    float dw = w * scale, dh = h * scale;
    return {{std::round((screenW - dw) / 2), std::round((screenH - dh) / 2), dw, dh}, scale};
}

// The picture is copied as it is: it was blended when drawn, and its alpha is not
// a coverage to blend with again.
void drawPlayfield(const placement &at)
{
    float w = static_cast<float>(playfield.texture.width), h = static_cast<float>(playfield.texture.height);
    if (at.scale == std::floor(at.scale)) {
        int screenH = __real_GetScreenHeight();
        int x = static_cast<int>(at.dest.x), y = screenH - static_cast<int>(at.dest.y + at.dest.height);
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

std::string saveScreenshot()
{
    std::string path = takePendingScreenshot();
    if (path.empty()) return path;
    rlDrawRenderBatchActive();
    Image picture = LoadImageFromScreen();
    ExportImage(picture, path.c_str());
    UnloadImage(picture);
    logFrameEvent("TakeScreenshot \"" + path + "\"");
    return path;
}

} // namespace

void openPlayfield(int width, int height) { playfield = LoadRenderTexture(width, height); }

void playfieldFrameStart() { BeginTextureMode(playfield); }

void playfieldFrameEnd() { EndTextureMode(); }

std::string showPlayfield()
{
    placement at = place();
    __real_ClearBackground(BLACK);
    drawPlayfield(at);
    drawScaledOverlays(at);
    return saveScreenshot();
}

bool playfieldPoint(float screenX, float screenY, float &x, float &y)
{
    placement at = place();
    x = (screenX - at.dest.x) / at.scale;
    y = (screenY - at.dest.y) / at.scale;
    return x >= 0 && y >= 0 && x < at.dest.width / at.scale && y < at.dest.height / at.scale;
}
