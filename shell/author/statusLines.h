// statusLines.h: the text of F1's status line, fitted to the window: counts written
// as words ("1 warning", "2 errors") and long parts wrapped at spaces, so that
// nothing runs past the edge.
#pragma once

#include <string>
#include <vector>

// The characters of the game's font, at the status line's size, that fit across the
// playfield: its widest glyph is under 11 pixels with the spacing.
constexpr std::size_t statusColumns = 70;

std::string counted(long long count, const char *one, const char *many);

// `text` cut at spaces into lines of at most `columns` characters (a word longer
// than a line is cut); at most `most` lines, the last ending in "..." if more.
std::vector<std::string> wrapped(const std::string &text, std::size_t columns, std::size_t most);

// The parts put on lines whole, one after the other while they fit, so that a line
// breaks between parts; a part longer than a line is wrapped. Blanks at the end of a
// broken line go.
std::vector<std::string> fitted(const std::vector<std::string> &parts, std::size_t columns, std::size_t most);
