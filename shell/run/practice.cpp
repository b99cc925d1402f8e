// practice.cpp: starting a stage at a chosen moment, and R to start it again.
#include "practice.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "../../headers/game.h"
#include "../../screens/screens.h"
#include "../author/followedFile.h"
#include "../author/stageReport.h"
#include "../present/present.h"
#include "../records/playedTry.h"
#include "../seam/seam.h"
#include "grace.h"
#include "moment.h"
#include "pause.h"
#include "stageFile.h"

namespace {

std::optional<startPoint> start;

// The frame drawn at the end of a skip is the picture a held start waits on: it shows
// the moment as it is handed over, no score and no feed, so the skip's score and feed
// go before it and no bullet grazes in it. handOver() after it leaves the game as it
// leaves a skip with no picture: score, feed and grazes are only ever written to.
void clearForPicture()
{
    game.score = 0;
    game.comboVector.clear();
    for (bullet &b : game.bullets) b.grazed = true;
}

int skipQuietly(int frames, bool drawLast)
{
    int ran = 0;
    for (; ran < frames && !game.stageData.empty(); ++ran) {
        bool drawn = drawLast && ran + 1 == frames;
        if (drawn) clearForPicture();
        seam::setQuiet(true, drawn);
        UpdateDrawFrame();
        game.dead = false;
    }
    seam::setQuiet(false);
    return ran;
}

} // namespace

void startRun(const startPoint &point, bool waitForPlayer)
{
    start = point;
    auto found = std::find(game.stages.begin(), game.stages.end(), point.stage);
    if (found != game.stages.end() && point.file.empty())
        game.titleScroll = static_cast<int>(found - game.stages.begin());
    putRunBack();
    game.dead = false;
    game.titleScreen = false;
    // The file is looked at before it is read: a save in between is then seen as one.
    followFile(stageFileOf(point.stage, point.file));
    game.stageData = loadStageOf(point.stage, point.file);
    reportStage(point.stage, playedStageFile(point.stage, point.file));
    bool wait = waitForPlayer && presentHasPlayer() && (point.fromFrame > 0 || point.waitAtStart);
    int ran = skipForward(point.fromFrame, wait);
    if (ran < point.fromFrame)
        std::fprintf(stderr, "vornak: %s reads its last line at %s; starting there\n", point.stage.c_str(),
                     preciseClockText(ran).c_str());
    handOver();
    start->grace = point.grace >= 0 ? point.grace : ran > 0 ? practiceGraceFrames : 0;
    startGrace(start->grace);
    if (wait && (ran > 0 || point.waitAtStart)) holdForPlayer();
    watchNewTry();
    PlaySound(game.selectSFX);
}

bool retry()
{
    if (!start) return false;
    startRun(*start);
    return true;
}

void noteTitleChoice()
{
    start = startPoint{game.stages[game.titleScroll], 0, {}, 0};
    endGrace();
    followFile(stageFilePath(start->stage));
    reportStage(start->stage);
    watchNewTry();
}

const startPoint *currentStart() { return start ? &*start : nullptr; }
void forgetStart() { start.reset(); }

int skipForward(int frames, bool drawLast)
{
    stageQueue lines = drawLast ? game.stageData : stageQueue{};
    int ran = skipQuietly(frames, drawLast);
    // The stage read its last line early, in a frame that was not drawn: the same
    // frames again from the start, the last of them drawn.
    if (drawLast && ran > 0 && ran < frames) {
        putRunBack();
        game.stageData = std::move(lines);
        skipQuietly(ran, true);
    }
    return ran;
}

void handOver()
{
    game.score = 0;
    game.comboVector.clear();
    for (bullet &b : game.bullets) b.grazed = false;
}
