// textPosition.cpp: counting a line's characters in UTF-8 or UTF-16 from its bytes.
#include "textPosition.h"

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

lineIndex::lineIndex(std::string_view text) : text(text)
{
    starts.push_back(0);
    for (const char *at = text.data(), *end = text.data() + text.size();
         (at = static_cast<const char *>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr;)
        starts.push_back(static_cast<std::size_t>(++at - text.data()));
}

std::string_view lineIndex::line(std::size_t number) const
{
    if (number >= starts.size()) return {};
    std::size_t end = number + 1 < starts.size() ? starts[number + 1] - 1 : text.size();
    std::string_view found = text.substr(starts[number], end - starts[number]);
    if (number + 1 < starts.size() && !found.empty() && found.back() == '\r') found.remove_suffix(1);
    return found;
}

std::size_t lineIndex::offsetOf(std::size_t number, std::size_t character, positionEncoding encoding) const
{
    if (number >= starts.size()) return text.size();
    return starts[number] + bytesOfCharacters(line(number), character, encoding);
}
