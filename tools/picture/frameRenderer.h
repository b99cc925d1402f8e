// frameRenderer.h: draws the calls of a trace onto a canvas the size of the window,
// with raylib's image functions and the images and font of resources/ in the
// working directory, so that a frame looks as the window shows it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameFont.h"
#include "quadSampler.h"
#include "traceReader.h"

class frameRenderer {
public:
    frameRenderer() = default;
    frameRenderer(const frameRenderer &) = delete;
    frameRenderer &operator=(const frameRenderer &) = delete;
    ~frameRenderer();

    // The window's size; a new canvas, black.
    void open(int width, int height);
    // The font of the trace's LoadFontEx, loaded when a text first needs it.
    void useFont(const std::string &path, int baseSize, int count);
    // Draws one call; calls that draw nothing (loads, sounds, unknown names) are skipped.
    void draw(const traceCall &call);

    const Image &canvas() const { return picture; }
    gameFont *font();

    // Text straight onto any image, for the sheet's and the band's captions.
    void drawText(Image &target, const std::string &text, Vector2 position, float size, Color color);
    // How wide drawText draws a line of text: 0 without a font.
    float textWidth(const std::string &text, float size);

    static constexpr std::size_t mostTextures = 256;
    static constexpr long long mostTexturePixels = 32 << 20; // 128 MiB of pixels; the game's are 1.6 million

private:
    Image picture{};
    std::map<std::string, Image> textures;
    long long texturePixels = 0;
    std::unique_ptr<gameFont> textFont;
    std::string fontPath;
    int fontSize = 0;
    int fontCount = 0;
    bool fontTried = false;
    std::vector<Color> scratch;
    std::vector<gameFont::placedGlyph> glyphs;

    const Image &texture(const std::string &path);
    void copyRows(Image &target, Rectangle placed);
    void drawQuad(Image &target, const Image &source, const texturedQuad &quad, Color tint);
    void drawTexture(const traceCall &call);
    void drawTextCall(const traceCall &call);
    void fillShape(const traceCall &call, bool outline);
    void drawCircle(const traceCall &call);
    void drawBoxOutline(const traceCall &call);
};
