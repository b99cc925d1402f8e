// runFigures.h: what a run did, as the death screen and vornak-headless --verify tell
// it: how long it lasted, its kills and grazes, the shots it fired and those that hit,
// and its closest call.
#pragma once

#include <optional>

// The nearest a hostile bullet came to the ship's heart without touching it: the gap
// between the bullet's box and the heart, across or down, whichever is the wider (the
// graze box reaches grazeReach that way), and the frame of the stage it was in.
struct closeCall {
    float pixels = 0;
    int frame = 0;

    friend bool operator==(const closeCall &, const closeCall &) = default;
};

struct runFigures {
    int frames = 0; // the frames the run lasted
    int kills = 0;
    int grazes = 0;
    int shotsFired = 0;
    int shotsHit = 0;
    std::optional<closeCall> closest; // none while no hostile bullet has been on the field

    friend bool operator==(const runFigures &, const runFigures &) = default;
};
