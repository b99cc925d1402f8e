// startOptions.cpp: the shared start options. The checks are those of practice
// (commandLine.h) and of a stage file and its lines (fromLine.h), in one order.
#include "startOptions.h"

#include <CLI/CLI.hpp>

#include "../present/frameLog.h"
#include "commandLine.h"
#include "fromLine.h"

void addStartOptions(CLI::App &app, startTexts &given, const std::string &replayOption)
{
    app.add_option("--stage", given.stage, "start straight in this stage of stageData/, as if chosen on the title")
        ->type_name("NAME");
    app.add_option("--from", given.from, "first run the stage forward to this moment: 95, 95.5 or 1:35")
        ->type_name("TIME");
    app.add_option("--stage-file", given.stageFile,
                   "start straight in this stage file, wherever it is (with " + replayOption +
                       ": play the replay on it)")
        ->type_name("PATH");
    app.add_option("--from-line", given.fromLine, "first run the stage forward to where it reads this line of its file")
        ->type_name("N");
    app.add_option("--frame-log", given.frameLog,
                   "a line for every frame shown, with its number, its keys and its sounds (for tests of the window)")
        ->type_name("FILE");
}

std::string readStartOptions(const startTexts &given, shellOptions &out, std::string &note)
{
    note.clear();
    std::string problem = given.stageFile.empty() ? readPracticeOptions(given.stage, given.from, out)
                                                  : readStageFileOptions(given.stageFile, given.stage, given.from, out);
    if (!problem.empty()) return problem;
    return readFromLine(given.fromLine, given.from, out, note);
}

std::string openAskedFrameLog(const startTexts &given)
{
    if (given.frameLog.empty() || openFrameLog(given.frameLog)) return "";
    return "cannot write the frame log " + given.frameLog;
}
