// playedTry.h: the try being played (or watched as a replay), watched frame by frame
// for its figures (runWatch.h), and once it ends in a death, what its death screen says
// of it (recordsView.h).
#pragma once

#include <optional>
#include <string>

#include "recordBook.h"
#include "runFigures.h"

struct endedTry {
    recordKind kind;
    int score = 0;
    std::string stageSha; // of the file it was played on
    // Kept as a replay, of a ship that could be hit, and not a replay watched: once the
    // stage's file is still the one it was played on, it is a record.
    bool kept = false;
    runFigures figures;
};

// A try starts, in the state its first frame will find.
void watchNewTry();
// After each of its frames.
void watchTryFrame();
const runFigures &tryFigures();

// The try has ended in a death, in the frame just run.
void noteTryEnded();
// The try the death screen is about; none once another has started.
const std::optional<endedTry> &lastEndedTry();
