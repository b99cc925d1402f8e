// clock.h: the stage's clock, as every tool writes it and reads it: a moment as
// players give it (--from "95", "95.5", "1:35", "1:35.5", a replay's "# from:") and
// as the tools show it (m:ss, m:ss.cc), in gameplay frames of the game's 60 a second.
#pragma once

#include <string>

#include "headers/rules.h"

// The latest moment a start can ask for: ten hours, far past any stage, and small
// enough that its frames fit an int.
inline constexpr int latestMomentSeconds = 10 * 3600;

// False, with what is wrong in `error` (one line), for text that is not a moment or
// is past the latest.
bool parseMoment(const std::string &text, int &frames, std::string &error);

// m:ss of the frames gone (none before 0), at `perSecond` frames a second.
std::string clockText(long long frames, int perSecond = framesPerSecond);
// m:ss.cc, the hundredths of the second too.
std::string preciseClockText(long long frames);
