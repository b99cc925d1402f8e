// trace.cpp: the notation of the headless call trace.
#include "trace.h"

#include <cmath>
#include <cstdio>

#include "../stageFormat/escapedBytes.h"

traceLine &traceLine::str(std::string_view value)
{
    text += " \"";
    appendEscaped(text, value, {.quotes = true, .named = true});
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
