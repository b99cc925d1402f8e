// draw.h: the two ways the game puts things on screen. Every sprite is drawn with
// rotation 0 and a white tint; every text uses the game's font with spacing 3.
#pragma once

#include <string>

#include "gamestate.h"
#include "raylib.h"

inline void drawSprite(Texture texture, Rectangle source, Rectangle dest, Vector2 origin)
{
    DrawTexturePro(texture, source, dest, origin, 0, WHITE);
}

// A sprite of w x h taken from the texture's top-left corner and centred on (x, y).
inline void drawCentred(Texture texture, float x, float y, float w, float h)
{
    drawSprite(texture, {0, 0, w, h}, {x, y, w, h}, {w / 2, h / 2});
}

inline constexpr float textSpacing = 3;

inline void drawText(const std::string &text, float x, float y, float size, Color color)
{
    DrawTextEx(game.textFont, text.c_str(), {x, y}, size, textSpacing, color);
}

// The score filled with leading zeros to nine digits; longer scores are written whole.
inline std::string paddedScore(int score)
{
    std::string digits = std::to_string(score);
    if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
    return digits;
}
