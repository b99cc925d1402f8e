// utf8.h: the characters of UTF-8 text, counted one way for every text the game and
// its tools measure in cells (the status line, the records' columns, the checker's
// caret): a character starts at each byte that does not continue one (10xxxxxx), so
// that no count cuts inside one, whatever the bytes. The language server counts the
// protocol's units instead (textPosition.h), as the editor decodes the bytes.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

inline constexpr std::size_t utf8Characters(std::string_view text)
{
    std::size_t count = 0;
    for (char byte : text) count += !continuesCharacter(byte);
    return count;
}

// The bytes of the first `count` characters of `text` (all of it when it has fewer).
inline constexpr std::size_t utf8BytesOf(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i)
        if (!continuesCharacter(text[i]) && seen++ == count) break;
    return i;
}
