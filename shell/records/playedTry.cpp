// playedTry.cpp: the try's figures, and its end.
#include "playedTry.h"

#include "../../headers/game.h"
#include "../replay/playback.h"
#include "../replay/recorder.h"
#include "../run/practice.h"
#include "recordKeeping.h"
#include "runWatch.h"

namespace {

runWatch watch;
std::optional<endedTry> ended;

} // namespace

void watchNewTry()
{
    watch.start();
    ended.reset();
}

void watchTryFrame() { watch.frameRan(); }
const runFigures &tryFigures() { return watch.figures(); }

// The records look at its stage's file once more: one saved since they last looked makes
// the run, and the records before it, an earlier version's.
void noteTryEnded()
{
    const startPoint *start = currentStart();
    if (start == nullptr) return;
    const replay &run = lastRun();
    bool watched = playingBack();
    ended = endedTry{{start->stage, start->fromFrame, start->grace},
                     game.score,
                     run.stageSha,
                     !watched && !run.untouchable && keptAsReplay(run),
                     watch.figures()};
    lookAgainAt(start->stage);
}

const std::optional<endedTry> &lastEndedTry() { return ended; }
