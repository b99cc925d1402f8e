// moment.h: a moment of a stage, as players write it on the command line ("95",
// "95.5", "1:35", "1:35.5") and as the layer shows it (m:ss.ff), in gameplay frames
// of the game's 60 a second.
#pragma once

#include <string>

#include "../../headers/rules.h"

// False, with what is wrong in `error`, for text that is not a moment.
bool parseMoment(const std::string &text, int &frames, std::string &error);

// The frame of the stage that the game is drawing, counted from 0 (its first frame),
// as the timeline, the trace of a --stage run and --from count them: the game's own
// count starts at 1.
int stageFrame();

// The moment the stage has reached: the gameplay frames it has run, as --from counts
// them, so that a start at 1:30 (5400 frames) is at 1:30.00 and not in its last frame.
int stageMoment();

std::string clockText(long long frames);        // m:ss
std::string preciseClockText(long long frames); // m:ss.ff
