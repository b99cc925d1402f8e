// textWidth.h: how wide a line of the game's text comes out, as DrawTextEx sets it in
// the game's font with the game's spacing (draw.h). The font is monospaced: loaded at
// 36, every glyph advances 18 pixels, half the size it is drawn at.
#pragma once

#include <algorithm>
#include <string>

#include "../../headers/draw.h"
#include "stageFormat/utf8.h"

// The glyphs of a UTF-8 line: its characters.
inline std::size_t glyphCount(const std::string &text) { return utf8Characters(text); }

// The width of GLYPHS glyphs drawn at SIZE.
inline float textWidth(std::size_t glyphs, float size)
{
    if (glyphs == 0) return 0;
    return static_cast<float>(glyphs) * size / 2 + static_cast<float>(glyphs - 1) * textSpacing;
}

inline float textWidth(const std::string &text, float size) { return textWidth(glyphCount(text), size); }

// The largest size at which GLYPHS glyphs fit in WIDTH.
inline float sizeToFit(std::size_t glyphs, float width)
{
    if (glyphs == 0) return width;
    return 2 * (width - static_cast<float>(glyphs - 1) * textSpacing) / static_cast<float>(glyphs);
}
