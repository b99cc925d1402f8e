// runWatch.h: a run watched frame by frame for its figures (runFigures.h), from the
// game's state record alone: the feed of kills and grazes with the points they scored,
// the player's shots as they come and go, and every hostile bullet's box against the
// ship's heart. The game's code knows nothing of it.
#pragma once

#include <vector>

#include "runFigures.h"

class runWatch {
public:
    // From the state the run starts in (after a practice start's hand-over).
    void start();
    // After each of the run's frames.
    void frameRan();
    const runFigures &figures() const { return seen; }

private:
    // A shot of the player's as a frame left it. A shot's lifetime counts its frames,
    // and at most one is fired a frame, so the lifetime tells the shot from the others.
    struct shot {
        int lifetime;
        float x, y;
        float stepX = 0, stepY = 0; // how far it moved in its last frame
    };

    runFigures seen;
    int scoreBefore = 0;
    std::vector<shot> shotsBefore;

    void countShots(int kills);
    void noteCloseCalls();
    void keepState();
};
