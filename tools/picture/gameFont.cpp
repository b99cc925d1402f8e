// gameFont.cpp: LoadFontEx without a GPU (LoadFontData and GenImageFontAtlas, with
// the padding that LoadFontEx uses) and DrawTextEx's layout, glyph by glyph.
#include "gameFont.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "../../headers/rules.h"

namespace {

// The atlas is packed with this many pixels around each glyph, and layout widens each glyph's
// source and destination by the same amount, so the padding is drawn too, as it is in the game.
constexpr int glyphPadding = 4; // raylib's padding around each glyph of a TTF atlas
constexpr int lineSpacing = 2;  // raylib's default gap between lines of a text

} // namespace

// The codepoint list has the fixed length fontCodepointCount; fillCodepoints fills a local array
// of that length, which is then copied into the vector.
std::vector<int> gameCodepoints()
{
    int codepoints[fontCodepointCount];
    fillCodepoints(codepoints);
    return {std::begin(codepoints), std::end(codepoints)};
}

gameFont::~gameFont()
{
    // Each part is freed only if it exists, so a font that never loaded, or whose load stopped
    // partway, frees only what it got.
    if (font.glyphs != nullptr) UnloadFontData(font.glyphs, font.glyphCount);
    if (font.recs != nullptr) MemFree(font.recs);
    if (atlas.data != nullptr) UnloadImage(atlas);
}

bool gameFont::load(const std::string &path, int baseSize, int count)
{
    // A second load leaves the loaded font in place and reports true; a size outside 1 to
    // largestSize on an unloaded font reports false.
    if (loaded() || baseSize < 1 || baseSize > largestSize) return loaded();
    int dataSize = 0;
    unsigned char *data = LoadFileData(path.c_str(), &dataSize);
    if (data == nullptr) return false;
    std::vector<int> codepoints = gameCodepoints();
    // A count of 0 or less still asks for one codepoint, and a count past the list asks for all of
    // them.
    int used = std::clamp(count, 1, static_cast<int>(codepoints.size()));
    int glyphCount = 0;
    GlyphInfo *glyphs = LoadFontData(data, dataSize, baseSize, codepoints.data(), used, FONT_DEFAULT, &glyphCount);
    UnloadFileData(data);
    if (glyphs == nullptr) return false;
    Rectangle *recs = nullptr;
    atlas = GenImageFontAtlas(glyphs, &recs, glyphCount, baseSize, glyphPadding, 0);
    // The atlas is converted to the same RGBA8 format that frameRenderer::texture gives its
    // textures, so both go through drawQuad alike.
    ImageFormat(&atlas, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    font.baseSize = baseSize;
    font.glyphCount = glyphCount;
    font.glyphPadding = glyphPadding;
    font.glyphs = glyphs;
    font.recs = recs;
    return true;
}

float gameFont::layout(const std::string &text, Vector2 position, float size, float spacing,
                       std::vector<placedGlyph> &out) const
{
    out.clear();
    if (!loaded()) return 0;
    // For example, a caption of size 15 with a font loaded at 36 gives a scale of 15 / 36, about
    // 0.417.
    float scale = size / static_cast<float>(font.baseSize);
    float pad = static_cast<float>(font.glyphPadding);
    float offsetX = 0, offsetY = 0;
    std::size_t length = std::strlen(text.c_str()); // raylib stops at a NUL, as C strings do
    for (std::size_t i = 0; i < length;) {
        int bytes = 0;
        int codepoint = GetCodepointNext(text.c_str() + i, &bytes);
        // This guard makes sure the loop always moves forward, even when the decoder reports no
        // bytes.
        if (bytes <= 0) bytes = 1;
        i += static_cast<std::size_t>(bytes);
        if (codepoint == '\n') {
            offsetY += size + lineSpacing;
            offsetX = 0;
            continue;
        }
        int index = GetGlyphIndex(font, codepoint);
        const GlyphInfo &glyph = font.glyphs[index];
        const Rectangle &rec = font.recs[index];
        // Spaces and tabs place no quad but still advance the pen.
        if (codepoint != ' ' && codepoint != '\t') {
            Rectangle dest = {position.x + offsetX + glyph.offsetX * scale - pad * scale,
                              position.y + offsetY + glyph.offsetY * scale - pad * scale, (rec.width + 2 * pad) * scale,
                              (rec.height + 2 * pad) * scale};
            out.push_back({{rec.x - pad, rec.y - pad, rec.width + 2 * pad, rec.height + 2 * pad}, dest});
        }
        float advance = glyph.advanceX == 0 ? rec.width : static_cast<float>(glyph.advanceX);
        offsetX += advance * scale + spacing;
    }
    // The spacing added after the last glyph is taken off. For example, two glyphs that each
    // advance 10 at scale 1 with spacing 3 leave offsetX at 26, so 23 is returned. An empty text,
    // or one that ends in a newline, returns 0.
    return offsetX > 0 ? offsetX - spacing : 0;
}
