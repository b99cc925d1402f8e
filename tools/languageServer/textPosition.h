// textPosition.h: where a place in a document is, as the editor says it (a line from
// 0 and a character in the negotiated encoding) and as the checker does (a line of
// the game's from 1 and a byte from 1). The checker's columns count bytes, so each conversion walks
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

// A line (from 0) and a character, as the protocol places a position.
struct textPlace {
    std::size_t line = 0, character = 0;
};

// What ends the editor's lines. The protocol's editors end one at a LF, a CR LF or a
// lone CR; the author's page ends one at a LF alone, keeping a lone CR inside its
// line as the game reads it, and its server counts the page's way (set once, at
// start-up).
enum class lineEnds { protocols, lineFeedsOnly };
void countLinesBy(lineEnds ends);

// A document's lines as the editor counts them, which is how the protocol does: a LF,
// a CR LF or a lone CR ends a line. The game reads them otherwise: only a LF ends its
// line (a CR just before it is not part of it), so a lone CR joins two of the
// editor's lines into one of the game's. Holds views into the text, so it lives no
// longer than it.
class lineIndex {
public:
    explicit lineIndex(std::string_view text);
    // The editor's lines, from 0.
    std::size_t count() const { return starts.size(); }
    // The line without its end; empty past the last.
    std::string_view line(std::size_t number) const;
    // Its first byte in the text (the text's end past the last line).
    std::size_t lineStart(std::size_t number) const { return number < starts.size() ? starts[number] : text.size(); }
    // The text from the start of one line to the end of a later one, without its end.
    std::string_view linesText(std::size_t first, std::size_t last) const;
    // The byte in the text of a line and character, each clamped to what is there.
    std::size_t offsetOf(std::size_t number, std::size_t character, positionEncoding encoding) const;
    // The line and character of a byte of the text (a byte of a line's end is at the
    // end of its line).
    textPlace placeOf(std::size_t offset, positionEncoding encoding) const;

    // The game's lines, from 1: the one that holds an editor's line, the first editor's
    // line of one (the count of lines, past the last), where one starts in the text,
    // and its text as the game reads it.
    std::size_t gameLineOf(std::size_t number) const;
    std::size_t firstLineOfGame(std::size_t gameLine) const;
    std::size_t startOfGameLine(std::size_t gameLine) const;
    std::string_view gameLine(std::size_t gameLine) const;
    // The editor's lines after a lone CR, in order.
    const std::vector<std::size_t> &joinedLines() const { return joined; }

private:
    std::size_t endOf(std::size_t number) const;

    std::string_view text;
    std::vector<std::size_t> starts; // of the editor's lines
    std::vector<std::size_t> joined; // the editor's lines after a lone CR, in order
};
