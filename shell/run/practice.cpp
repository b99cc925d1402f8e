// practice.cpp: starting a stage at a chosen moment, and R to start it again.
#include "practice.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "../../headers/game.h"
#include "../../screens/screens.h"
#include "../author/followedFile.h"
#include "../author/stageReport.h"
#include "../seam/seam.h"
#include "moment.h"
#include "stageFile.h"

namespace {

std::optional<startPoint> start;

} // namespace

void startRun(const startPoint &point)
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
    int ran = skipForward(point.fromFrame);
    if (ran < point.fromFrame)
        std::fprintf(stderr, "vornak: %s reads its last line at %s; starting there\n", point.stage.c_str(),
                     preciseClockText(ran).c_str());
    handOver();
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
    start = startPoint{game.stages[game.titleScroll], 0};
    followFile(stageFilePath(start->stage));
    reportStage(start->stage);
}

const startPoint *currentStart() { return start ? &*start : nullptr; }
void forgetStart() { start.reset(); }

int skipForward(int frames)
{
    seam::setQuiet(true);
    int ran = 0;
    for (; ran < frames && !game.stageData.empty(); ++ran) {
        UpdateDrawFrame();
        game.dead = false;
    }
    seam::setQuiet(false);
    return ran;
}

void handOver()
{
    game.score = 0;
    game.comboVector.clear();
    for (bullet &b : game.bullets) b.grazed = false;
}
