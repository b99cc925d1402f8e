// moment.h: a moment of a stage, as players write it on the command line ("95",
// "95.5", "1:35", "1:35.5") and as the layer shows it (m:ss.ff), in gameplay frames
// of the game's 60 a second.
#pragma once

#include <string>

constexpr int framesPerSecond = 60;

// False, with what is wrong in `error`, for text that is not a moment.
bool parseMoment(const std::string &text, int &frames, std::string &error);

std::string clockText(long long frames);        // m:ss
std::string preciseClockText(long long frames); // m:ss.ff
