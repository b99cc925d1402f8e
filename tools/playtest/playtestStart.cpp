// playtestStart.cpp: the stage read, looked at and started for a playtest.
#include "playtestStart.h"

#include "headers/game.h"
#include "shell/run/practice.h"
#include "shell/run/stageFile.h"
#include "stageProblem.h"

std::string startPlaytest(const std::string &file, const std::string &saysWhy, stageTimeline &timeline,
                          playtestRun &run)
{
    // `timeline` is assigned even when a problem is returned. `run` is left unchanged until the
    // stage has no problem.
    timeline = readTimeline(file);
    std::string problem = stageProblem(file, timeline, saysWhy);
    if (!problem.empty()) return problem;
    run.file = file;
    run.stage = stageNameOfFile(file);
    if (run.replay.empty()) run.replay = run.stage + "-playtest.keys";
    startUp();
    startRun({run.stage, 0, file, 0}, false);
    // The hash is taken after startRun, of the file that playedStageFile names for this stage, and
    // not of `file` itself.
    run.sha = fileSha(playedStageFile(run.stage, file));
    return "";
}
