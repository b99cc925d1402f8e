// gameFont.h: the game's font on the CPU. The glyphs are rasterised and packed into
// an atlas exactly as raylib's LoadFontEx does, but the atlas stays an image (no GPU
// texture), and text is laid out as DrawTextEx lays it out.
#pragma once

#include <string>
#include <vector>

#include "raylib.h"

class gameFont {
public:
    gameFont() = default;
    gameFont(const gameFont &) = delete;
    gameFont &operator=(const gameFont &) = delete;
    ~gameFont();

    // The font file at `baseSize` with the game's codepoints (the first `count`).
    // Past `largestSize` it does not load: the atlas grows with the square of the
    // size, and the game's font is 36.
    bool load(const std::string &path, int baseSize, int count);
    static constexpr int largestSize = 128;
    bool loaded() const { return font.glyphs != nullptr; }

    // Each glyph's quad, as DrawTextEx would draw it: where it goes and which part
    // of the atlas it shows. Returns the width of the text's last line, as
    // MeasureTextEx gives it, so that a text can be centred or set against an edge.
    struct placedGlyph {
        Rectangle source;
        Rectangle dest;
    };
    float layout(const std::string &text, Vector2 position, float size, float spacing,
                 std::vector<placedGlyph> &out) const;

    const Image &atlasImage() const { return atlas; }

private:
    Font font{};
    Image atlas{};
};

// The font the game loads, at the size it loads it.
inline const char *const gameFontFile = "resources/MagicDecimal.ttf";
inline constexpr int gameFontSize = 36;

// The codepoints that the game asks its font for: printable Basic Latin, then the
// Cyrillic block but for its last codepoint, the rest of its 512 left at 0.
std::vector<int> gameCodepoints();
