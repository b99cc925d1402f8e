// asideCheck.cpp: a replay checked in stretches between frames.
#include "asideCheck.h"

#include <algorithm>
#include <utility>

#include "../../headers/game.h"
#include "../../screens/screens.h"
#include "../run/practice.h"
#include "../seam/seam.h"

namespace {

// Frames of a practice start's skip run at a time, between two looks at the budget.
constexpr int skipStretch = 60;

} // namespace

bool holdsOnlyGameKeys(const replay &run)
{
    const std::vector<int> &gameKeys = seam::gameKeys();
    return std::all_of(run.keys.begin(), run.keys.end(), [&](const heldKeys &statement) {
        return std::find(gameKeys.begin(), gameKeys.end(), statement.key) != gameKeys.end();
    });
}

asideCheck::asideCheck(replay run, stageQueue stage)
    : state(game), queue(std::move(stage)), frames(run.frames), recordedScore(run.score), grace(run.grace),
      skipLeft(run.fromFrame)
{
    keys.add(std::move(run.keys));
}

bool asideCheck::runFor(const workBudget &budget)
{
    if (done) return true;
    std::swap(game, state);
    seam::setAside(true);
    seam::holdKeys(lastKeys);
    if (!begun) begin();
    do {
        if (skipLeft > 0)
            skipSome();
        else
            playFrame();
    } while (!done && !budget.spent());
    seam::setAside(false);
    std::swap(game, state);
    return done;
}

// As a try starts (practice.h's startRun): the run put back, the stage's queue in.
void asideCheck::begin()
{
    begun = true;
    putRunBack();
    game.dead = false;
    game.titleScreen = false;
    game.stageData = std::move(queue);
    if (skipLeft == 0) handOverMoment();
}

// The skip stops early, as startRun's does, once the stage has read its last line.
void asideCheck::skipSome()
{
    int stretch = std::min(skipLeft, skipStretch);
    int ran = skipForward(stretch);
    skipLeft = ran < stretch ? 0 : skipLeft - ran;
    if (skipLeft == 0) handOverMoment();
}

void asideCheck::handOverMoment()
{
    handOver();
    watch.start();
}

// One frame as the layer runs it (shell.cpp): the keys, the game's frame, the grace.
void asideCheck::playFrame()
{
    if (frame < frames) {
        lastKeys = keys.keysIn(frame);
        seam::holdKeys(lastKeys);
        UpdateDrawFrame();
        if (grace > 0) {
            game.dead = false;
            --grace;
        }
        watch.frameRan();
        ++frame;
    }
    if (game.dead || frame >= frames) {
        reached = {game.score, frame, watch.figures()};
        done = true;
    }
}
