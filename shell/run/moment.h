// moment.h: the moment of the stage that the game has reached, in gameplay frames;
// the stage's clock that reads and writes moments is the stage format's (clock.h).
#pragma once

#include <string>

#include "stageFormat/clock.h"

// The frame of the stage that the game is drawing, counted from 0 (its first frame),
// as the timeline, the trace of a --stage run and --from count them: the game's own
// count starts at 1.
int stageFrame();

// The moment the stage has reached: the gameplay frames it has run, as --from counts
// them, so that a start at 1:30 (5400 frames) is at 1:30.00 and not in its last frame.
int stageMoment();
