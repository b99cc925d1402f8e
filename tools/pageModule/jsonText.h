// jsonText.h: a text as a JSON string, for the replies of the author's page's wasm
// module: quotes, backslashes and control bytes escaped; other bytes as they are (the
// page decodes the whole reply as UTF-8, replacing what is not).
#pragma once

#include <cstdio>
#include <string>

inline std::string jsonText(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}
