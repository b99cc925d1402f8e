// textPosition.cpp: counting a line's characters in UTF-8 or UTF-16 from its bytes.
#include "textPosition.h"

#include <algorithm>
#include <cstring>

namespace {

// The bytes of the character whose first byte is `lead` (a stray byte is one).
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// How many of the encoding's units the character at `at` takes, and its bytes.
std::size_t unitsAt(std::string_view line, std::size_t at, positionEncoding encoding, std::size_t &bytes)
{
    bytes = std::min(sequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
    if (encoding == positionEncoding::utf8) return bytes;
    return bytes == 4 ? 2 : 1;
}

} // namespace

const char *encodingName(positionEncoding encoding) { return encoding == positionEncoding::utf8 ? "utf-8" : "utf-16"; }

std::size_t charactersOfBytes(std::string_view line, std::size_t bytes, positionEncoding encoding)
{
    std::size_t characters = 0, length = 0;
    for (std::size_t at = 0; at < line.size() && at < bytes; at += length)
        characters += unitsAt(line, at, encoding, length);
    return characters;
}

std::size_t bytesOfCharacters(std::string_view line, std::size_t characters, positionEncoding encoding)
{
    std::size_t counted = 0, at = 0, length = 0;
    while (at < line.size() && counted < characters) {
        counted += unitsAt(line, at, encoding, length);
        at += length;
    }
    return at;
}

namespace {
lineEnds counted = lineEnds::protocols;
} // namespace

void countLinesBy(lineEnds ends) { counted = ends; }

lineIndex::lineIndex(std::string_view text) : text(text)
{
    // memchr for each kind of end, as a long stage has a million lines.
    const char *begin = text.data(), *end = begin + text.size();
    auto next = [end](const char *from, char c) {
        const void *found = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return found != nullptr ? static_cast<const char *>(found) : end;
    };
    starts.push_back(0);
    const char *cr = counted == lineEnds::lineFeedsOnly ? end : next(begin, '\r');
    for (const char *at = begin; at < end;) {
        const char *lf = next(at, '\n');
        for (; cr < lf; cr = next(cr + 1, '\r')) {
            if (cr + 1 == lf && lf < end) continue; // a CR LF, which its LF ends
            joined.push_back(starts.size());
            starts.push_back(static_cast<std::size_t>(cr + 1 - begin));
        }
        if (lf == end) break;
        starts.push_back(static_cast<std::size_t>(lf + 1 - begin));
        at = lf + 1;
    }
}

std::size_t lineIndex::endOf(std::size_t number) const
{
    if (number + 1 >= starts.size()) return text.size();
    std::size_t end = starts[number + 1] - 1;
    return end > starts[number] && text[end] == '\n' && text[end - 1] == '\r' ? end - 1 : end;
}

std::string_view lineIndex::line(std::size_t number) const
{
    if (number >= starts.size()) return {};
    return text.substr(starts[number], endOf(number) - starts[number]);
}

std::size_t lineIndex::offsetOf(std::size_t number, std::size_t character, positionEncoding encoding) const
{
    if (number >= starts.size()) return text.size();
    return starts[number] + bytesOfCharacters(line(number), character, encoding);
}

textPlace lineIndex::placeOf(std::size_t offset, positionEncoding encoding) const
{
    offset = std::min(offset, text.size());
    std::size_t number =
        static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    return {number, charactersOfBytes(line(number), offset - starts[number], encoding)};
}

std::size_t lineIndex::gameLineOf(std::size_t number) const
{
    auto joinedUpTo = std::upper_bound(joined.begin(), joined.end(), number) - joined.begin();
    return number + 1 - static_cast<std::size_t>(joinedUpTo);
}

std::size_t lineIndex::firstLineOfGame(std::size_t gameLine) const
{
    // The i-th joined line (from 0) is on the game's line joined[i] - i, which never
    // goes down; those on earlier game lines come before this one's first line.
    std::size_t low = 0, high = joined.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        if (joined[middle] - middle < gameLine)
            low = middle + 1;
        else
            high = middle;
    }
    return std::min(gameLine - 1 + low, starts.size());
}

std::size_t lineIndex::startOfGameLine(std::size_t gameLine) const { return lineStart(firstLineOfGame(gameLine)); }

std::string_view lineIndex::gameLine(std::size_t gameLine) const
{
    std::size_t first = firstLineOfGame(gameLine);
    if (first >= starts.size()) return {};
    return linesText(first, firstLineOfGame(gameLine + 1) - 1);
}

std::string_view lineIndex::linesText(std::size_t first, std::size_t last) const
{
    if (first >= starts.size()) return {};
    return text.substr(starts[first], endOf(std::min(last, starts.size() - 1)) - starts[first]);
}
