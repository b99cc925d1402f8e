// escapedBytes.cpp: the one escaper of bytes.
#include "escapedBytes.h"

namespace {

const char hexDigits[] = "0123456789abcdef";

void appendJsonByte(std::string &out, unsigned char byte)
{
    out += "\\u00";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xf];
}

// The letter of a named escape (\n, \r, \t), or 0.
char namedEscape(unsigned char byte) { return byte == '\n' ? 'n' : byte == '\r' ? 'r' : byte == '\t' ? 't' : 0; }

} // namespace

void appendHexByte(std::string &out, unsigned char byte)
{
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xf];
}

void appendEscaped(std::string &out, std::string_view text, byteEscapes escapes)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Tested before the printable range, since '"' and '\\' are themselves printable.
        if (escapes.quotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (char letter = escapes.named ? namedEscape(byte) : 0) {
            out += '\\';
            out += letter;
        } else if (escapes.json) {
            appendJsonByte(out, byte);
        } else {
            appendHexByte(out, byte);
        }
    }
}

std::string escapedBytes(std::string_view text, byteEscapes escapes)
{
    std::string out;
    appendEscaped(out, text, escapes);
    return out;
}

std::string shownText(std::string_view text, std::size_t most)
{
    // The text is cut at `most` bytes before escaping, so escapes can make the result longer than
    // `most`.
    std::string out = escapedBytes(text.substr(0, most));
    return text.size() > most ? out + "..." : out;
}
