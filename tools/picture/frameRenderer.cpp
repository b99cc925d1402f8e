// frameRenderer.cpp: each drawing call of the trace in raylib's image functions.
// Sprites and glyphs go through the quad sampler, so that their pixels are the ones
// the GPU picks; blending with the tint is ImageDraw's. Shapes are ImageDraw*
// shapes; a translucent one is drawn on a clear patch first and blended from there,
// since ImageDrawRectangle writes its colour without blending.
#include "frameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assetFiles.h"
#include "quadSampler.h"

namespace {

constexpr float captionSpacing = 3; // between a caption's glyphs, as the game spaces its texts

// A whole-number coordinate from the trace, kept to what an image can hold.
int clampInt(long long v) { return static_cast<int>(std::clamp(v, -1000000LL, 1000000LL)); }

} // namespace

frameRenderer::~frameRenderer()
{
    for (auto &entry : textures)
        if (entry.second.data != nullptr) UnloadImage(entry.second);
    if (picture.data != nullptr) UnloadImage(picture);
}

void frameRenderer::open(int width, int height)
{
    if (picture.data != nullptr) UnloadImage(picture);
    picture = GenImageColor(width, height, BLACK);
}

void frameRenderer::useFont(const std::string &path, int baseSize, int count)
{
    fontPath = path;
    fontSize = baseSize;
    fontCount = count;
}

gameFont *frameRenderer::font()
{
    if (!fontTried && !fontPath.empty()) {
        fontTried = true;
        textFont = std::make_unique<gameFont>();
        std::string problem = fontProblem(fontPath);
        if (!problem.empty() || !textFont->load(fontPath, fontSize, fontCount))
            std::fprintf(stderr, "vornak-picture: warning: cannot load the font %s: texts are left out\n",
                         shownPath(fontPath).c_str());
    }
    return textFont && textFont->loaded() ? textFont.get() : nullptr;
}

// A texture by the path it was loaded from; one that does not load is drawn as
// nothing, as the window draws an empty texture. Past a few hundred paths, or past
// a budget of pixels (no game has them, a foreign trace may), new ones are not
// loaded, so memory stays bounded.
const Image &frameRenderer::texture(const std::string &path)
{
    static const Image none{};
    auto found = textures.find(path);
    if (found != textures.end()) return found->second;
    if (textures.size() >= mostTextures) return none;
    Image image{};
    long long pixels = 0;
    std::string problem = path.empty() ? "" : textureProblem(path, pixels);
    if (problem.empty() && texturePixels + pixels > mostTexturePixels) problem = "more texture than a game has";
    if (!path.empty() && problem.empty()) image = LoadImage(path.c_str());
    if (!path.empty() && problem.empty() && image.data == nullptr) problem = "it does not load";
    if (!problem.empty())
        std::fprintf(stderr, "vornak-picture: warning: cannot load %s: %s: it is left out\n", shownPath(path).c_str(),
                     problem.c_str());
    if (image.data != nullptr) {
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        texturePixels += pixels;
    }
    return textures.emplace(path, image).first->second;
}

void frameRenderer::drawQuad(Image &target, const Image &source, const texturedQuad &quad, Color tint)
{
    Rectangle placed;
    bool opaque = false;
    if (!sampleQuad(source, quad, target.width, target.height, scratch, placed, opaque)) return;
    if (opaque && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        copyRows(target, placed);
        return;
    }
    Image patch = {scratch.data(), static_cast<int>(placed.width), static_cast<int>(placed.height), 1,
                   PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    ImageDraw(&target, patch, {0, 0, placed.width, placed.height}, placed, tint);
}

// An opaque patch under a white tint: ImageDraw would set each pixel to the
// patch's own, so the rows are copied as they are (the background, every frame).
void frameRenderer::copyRows(Image &target, Rectangle placed)
{
    int x = static_cast<int>(placed.x), y = static_cast<int>(placed.y);
    int w = static_cast<int>(placed.width), h = static_cast<int>(placed.height);
    Color *pixels = static_cast<Color *>(target.data);
    for (int row = 0; row < h; ++row)
        std::copy_n(scratch.data() + static_cast<std::size_t>(row) * w, w,
                    pixels + static_cast<std::size_t>(y + row) * target.width + x);
}

void frameRenderer::drawTexture(const traceCall &call)
{
    const Image &image = texture(call.text(0));
    drawQuad(picture, image, {call.rect(1), call.rect(5), call.vec(9), call.real(11)}, call.color(12));
}

void frameRenderer::drawText(Image &target, const std::string &text, Vector2 position, float size, Color color)
{
    gameFont *f = font();
    if (f == nullptr) return;
    f->layout(text, position, size, captionSpacing, glyphs);
    for (const gameFont::placedGlyph &g : glyphs)
        drawQuad(target, f->atlasImage(), {g.source, g.dest, {0, 0}, 0}, color);
}

float frameRenderer::textWidth(const std::string &text, float size)
{
    gameFont *f = font();
    return f == nullptr ? 0 : f->layout(text, {0, 0}, size, captionSpacing, glyphs);
}

void frameRenderer::drawTextCall(const traceCall &call)
{
    gameFont *f = font();
    if (f == nullptr) return;
    f->layout(call.text(0), call.vec(1), call.real(3), call.real(4), glyphs);
    for (const gameFont::placedGlyph &g : glyphs)
        drawQuad(picture, f->atlasImage(), {g.source, g.dest, {0, 0}, 0}, call.color(5));
}

// DrawRectangle and DrawRectangleLines X Y W H colour: the window culls a rectangle
// of negative size, so it shows nothing.
void frameRenderer::fillShape(const traceCall &call, bool outline)
{
    int x = clampInt(call.whole(0)), y = clampInt(call.whole(1));
    int w = clampInt(call.whole(2)), h = clampInt(call.whole(3));
    Color color = call.color(4);
    if (w <= 0 || h <= 0 || color.a == 0) return;
    // Only the part on the canvas: a huge rectangle must not make a huge patch.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, picture.width), y1 = std::min(y + h, picture.height);
    if (x1 <= x0 || y1 <= y0) return;
    Image patch = color.a == 255 ? picture : GenImageColor(x1 - x0, y1 - y0, BLANK);
    int dx = color.a == 255 ? 0 : -x0, dy = color.a == 255 ? 0 : -y0;
    if (outline)
        ImageDrawRectangleLines(&patch, {float(x + dx), float(y + dy), float(w), float(h)}, 1, color);
    else
        ImageDrawRectangle(&patch, x + dx, y + dy, w, h, color);
    if (color.a == 255) return;
    ImageDraw(&picture, patch, {0, 0, float(patch.width), float(patch.height)},
              {float(x0), float(y0), float(patch.width), float(patch.height)}, WHITE);
    UnloadImage(patch);
}

void frameRenderer::drawCircle(const traceCall &call)
{
    float radius = call.real(2);
    Color color = call.color(3);
    if (!std::isfinite(radius) || radius <= 0 || color.a == 0) return;
    int r = static_cast<int>(std::lround(std::min(radius, 100000.0f)));
    int cx = clampInt(call.whole(0)), cy = clampInt(call.whole(1));
    if (color.a == 255) {
        ImageDrawCircle(&picture, cx, cy, r, color);
        return;
    }
    int x0 = std::max(cx - r, 0), y0 = std::max(cy - r, 0);
    int x1 = std::min(cx + r + 1, picture.width), y1 = std::min(cy + r + 1, picture.height);
    if (x1 <= x0 || y1 <= y0) return;
    Image patch = GenImageColor(x1 - x0, y1 - y0, BLANK);
    ImageDrawCircle(&patch, cx - x0, cy - y0, r, color);
    ImageDraw(&picture, patch, {0, 0, float(patch.width), float(patch.height)},
              {float(x0), float(y0), float(patch.width), float(patch.height)}, WHITE);
    UnloadImage(patch);
}

// DrawRectangleLinesEx X Y W H THICK colour, the author view's boxes: an outline one
// pixel wide on the box's edges, as the window draws it at that thickness.
void frameRenderer::drawBoxOutline(const traceCall &call)
{
    float x = call.real(0), y = call.real(1), w = call.real(2), h = call.real(3);
    Color color = call.color(5);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return;
    if (x > picture.width || y > picture.height || x + w < 0 || y + h < 0 || w > 100000 || h > 100000) return;
    ImageDrawRectangleLines(&picture, {std::floor(x), std::floor(y), std::round(w), std::round(h)}, 1, color);
}

void frameRenderer::draw(const traceCall &call)
{
    if (picture.data == nullptr) return;
    const std::string &name = call.name;
    if (name == "ClearBackground")
        ImageClearBackground(&picture, call.color(0));
    else if (name == "DrawTexturePro")
        drawTexture(call);
    else if (name == "DrawTextEx")
        drawTextCall(call);
    else if (name == "DrawCircle")
        drawCircle(call);
    else if (name == "DrawRectangle")
        fillShape(call, false);
    else if (name == "DrawRectangleLines")
        fillShape(call, true);
    else if (name == "DrawRectangleLinesEx")
        drawBoxOutline(call);
}
