// visibleText.cpp: texts quoted in the checker's messages, with every byte that a
// screen would not show written out, so that two texts that differ never look alike.
#include "escapedBytes.h"
#include "stageCheck.h"
#include "utf8.h"

namespace {

// The length of the UTF-8 character at `i`, or 0 when the bytes there are not one.
std::size_t characterLength(std::string_view text, std::size_t i)
{
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!continuesCharacter(text[i + k])) return 0;
    return length;
}

// Characters that draw as nothing or as a plain space.
const char *invisibleName(std::string_view character)
{
    if (character == "\xEF\xBB\xBF") return "<BOM>";
    if (character == "\xC2\xA0") return "<U+00A0>";
    if (character == "\xE2\x80\x8B") return "<U+200B>";
    if (character == "\xE2\x80\x8C") return "<U+200C>";
    if (character == "\xE2\x80\x8D") return "<U+200D>";
    if (character == "\xE2\x81\xA0") return "<U+2060>";
    return nullptr;
}

} // namespace

std::string visibleText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = characterLength(text, i);
        if (c < 0x20 || c == 0x7f) {
            appendEscaped(out, text.substr(i, 1), {.named = true});
        } else if (length == 0) {
            appendHexByte(out, c);
            length = 1;
        } else if (const char *name = invisibleName(text.substr(i, length))) {
            out += name;
        } else {
            out += text.substr(i, length);
        }
        i += length;
    }
    return out;
}

std::string quotedVisible(std::string_view text) { return "'" + visibleText(text) + "'"; }

std::size_t characterCut(std::string_view text, std::size_t most)
{
    if (text.size() <= most) return text.size();
    // A character takes at most four bytes: past three continuation bytes the text is
    // not UTF-8 there, and is cut where asked.
    std::size_t cut = most, lowest = most > 3 ? most - 3 : 0;
    while (cut > lowest && continuesCharacter(text[cut])) --cut;
    return continuesCharacter(text[cut]) ? most : cut;
}

std::string cutLineText(std::string_view text)
{
    std::size_t cut = characterCut(text, longestQuote);
    return visibleText(text.substr(0, cut)) + (cut < text.size() ? "…" : "");
}

std::string quotedLineText(std::string_view text)
{
    if (text.size() <= longestQuote) return quotedVisible(text);
    return "'" + cutLineText(text) + "' (" + std::to_string(text.size()) + " bytes)";
}
