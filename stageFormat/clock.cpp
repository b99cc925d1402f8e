// clock.cpp: reading and writing moments of a stage.
#include "clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Digits with at most one decimal point, nothing else (no sign, no exponent).
bool plainNumber(const std::string &text, double &out)
{
    // Empty text and text over twelve bytes fail at once; the loop then allows only digits and
    // '.', so "95.5" passes while "-5", "1e3" and " 95" fail.
    if (text.empty() || text.size() > 12) return false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    // A second point fails, as does "." alone, which has no digit; "5." and ".5" pass and strtod
    // reads them as 5 and 0.5.
    if (points > 1 || text == ".") return false;
    out = std::strtod(text.c_str(), nullptr);
    return true;
}

} // namespace

bool parseMoment(const std::string &text, int &frames, std::string &error)
{
    double seconds = 0;
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        if (!plainNumber(text, seconds)) {
            error = "not a time (seconds such as 95 or 95.5, or m:ss such as 1:35): " + text;
            return false;
        }
    } else {
        double minutes = 0, rest = 0;
        std::string secondsText = text.substr(colon + 1);
        // find_first_not_of lands on the colon only when every byte before it is a digit, and
        // colon > 0 needs at least one: "1:35" passes, ":35" and "-1:35" fail.
        bool whole = text.find_first_not_of("0123456789", 0) == colon && colon > 0;
        // The seconds need two bytes, neither of them the point, and must stay below 60: "1:35.5"
        // gives 60 + 35.5 = 95.5, while "1:5", "1:.5", "1:5.5" and "1:60" fail; a second colon
        // fails plainNumber.
        if (!whole || !plainNumber(text.substr(0, colon), minutes) || secondsText.size() < 2 ||
            !plainNumber(secondsText, rest) || rest >= 60 || secondsText[0] == '.' || secondsText[1] == '.') {
            error = "not a time (m:ss such as 1:35, seconds below 60): " + text;
            return false;
        }
        seconds = minutes * 60 + rest;
    }
    // Checked in seconds before multiplying, so no frame count past latestMomentSeconds is ever
    // made.
    if (seconds > latestMomentSeconds) {
        error = "a time past ten hours: " + text;
        return false;
    }
    // Rounded to the nearest frame, so a fraction of a second between two frames goes to the
    // closer one.
    frames = static_cast<int>(std::llround(seconds * framesPerSecond));
    return true;
}

std::string clockText(long long frames, int perSecond)
{
    // Whole seconds only, truncated; zero and negative frames show as 0:00.
    long long seconds = frames > 0 ? frames / perSecond : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

std::string preciseClockText(long long frames)
{
    // The frames left over in the second, scaled to hundredths and truncated; negative frames give
    // .00, as the clock gives 0:00.
    long long hundredths = frames > 0 ? (frames % framesPerSecond) * 100 / framesPerSecond : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%s.%02lld", clockText(frames).c_str(), hundredths);
    return text;
}
