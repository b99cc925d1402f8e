// textPosition.h: where a place in a document is, as the editor says it (a line from
// 0 and a character in the negotiated encoding) and as the checker does (a line from
// 1 and a byte from 1). The checker's columns count bytes, so each conversion walks
// the line's UTF-8: an emoji is one character to a person, two UTF-16 units to most
// editors and four bytes to the checker.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class positionEncoding { utf16, utf8 };

// The protocol's name of an encoding, "utf-16" or "utf-8".
const char *encodingName(positionEncoding encoding);

// The characters the first `bytes` bytes of a line take (a byte past the line's end
// counts as at its end).
std::size_t charactersOfBytes(std::string_view line, std::size_t bytes, positionEncoding encoding);
// The bytes of a line before its `characters`-th character, at most the line's length;
// a place inside a character falls to that character's end.
std::size_t bytesOfCharacters(std::string_view line, std::size_t characters, positionEncoding encoding);

// A document's lines as the game reads them: a LF ends a line, and a CR just before
// it is not part of the line. Holds views into the text, so it lives no longer.
class lineIndex {
public:
    explicit lineIndex(std::string_view text);
    std::size_t count() const { return starts.size(); }
    // The line (from 0), without its end; empty past the last.
    std::string_view line(std::size_t number) const;
    // The byte in the text of a line and character, each clamped to what is there.
    std::size_t offsetOf(std::size_t number, std::size_t character, positionEncoding encoding) const;

private:
    std::string_view text;
    std::vector<std::size_t> starts;
};
