// sharedMoment.h: the part of the game state that every route shares at a moment of
// the stage: the queue of stage entries, the frame count, the second clock and the
// background. None of it depends on the player's keys, so each route is simulated
// from the same moment and the shared part is then put back, without copying the
// whole queue: a frame takes at most two entries from its front, so the front that
// the coming frames can reach is kept, and the rest is never touched.
#pragma once

#include <cstddef>
#include <deque>

#include "headers/gamestate.h"

// Where the shared part stands: how much of the queue is left and the clocks.
struct momentMark {
    std::size_t entriesLeft = 0;
    int frontUnits = 0;
    int frame = 0;
    int secondFrame = 0;
    float backgroundScroll = 0;
};

class sharedMoment {
public:
    // The moment as the game's state record has it now, for up to `frames` frames on.
    void hold(int frames);
    // The shared part as it was when held.
    void goBack();
    // The shared part as it was at a mark taken since.
    void goTo(const momentMark &mark);
    momentMark now() const;

private:
    std::deque<entry> front;
    momentMark held;
};
