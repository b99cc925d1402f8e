// trace.cpp: the notation of the headless call trace.
#include "trace.h"

#include <cmath>
#include <cstdio>

traceLine &traceLine::str(std::string_view value)
{
    text += " \"";
    for (unsigned char c : value) {
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case '"':
            text += "\\\"";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                text += hex;
            } else {
                text += static_cast<char>(c);
            }
        }
    }
    text += '"';
    return *this;
}

traceLine &traceLine::integer(long long value)
{
    text += ' ';
    text += std::to_string(value);
    return *this;
}

traceLine &traceLine::real(float value)
{
    // Every nan is written alike, whatever its sign bit: the trace promises "nan".
    if (std::isnan(value)) {
        text += " nan";
        return *this;
    }
    char number[32];
    std::snprintf(number, sizeof number, " %.9g", static_cast<double>(value));
    text += number;
    return *this;
}

traceLine &traceLine::color(Color value) { return integer(value.r).integer(value.g).integer(value.b).integer(value.a); }

traceLine &traceLine::rect(Rectangle value) { return real(value.x).real(value.y).real(value.width).real(value.height); }

traceLine &traceLine::vec(Vector2 value) { return real(value.x).real(value.y); }
