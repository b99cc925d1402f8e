// trace.h: one line of the headless call trace, written field by field in the
// trace's own notation: quoted strings with escapes, %.9g floats, r g b a colours.
#pragma once

#include <string>
#include <string_view>

#include "raylib.h"

class traceLine {
public:
    explicit traceLine(std::string_view call) : text(call) {}

    traceLine &str(std::string_view value);
    traceLine &integer(long long value);
    traceLine &real(float value);
    traceLine &color(Color value);
    traceLine &rect(Rectangle value);
    traceLine &vec(Vector2 value);

    const std::string &line() const { return text; }

private:
    std::string text;
};
