// startOptions.cpp: the shared start options. The checks are those of practice (a
// stage of stageData/ and a moment) and of a stage file and its lines (fromLine.h),
// in one order.
#include "startOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "../../headers/stages.h"
#include "../present/frameLog.h"
#include "fromLine.h"
#include "moment.h"

namespace {

// --stage NAME and --from TIME into `out`: empty on success, else the one-line problem.
std::string readPracticeOptions(const std::string &stage, const std::string &from, shellOptions &out)
{
    if (stage.empty()) return from.empty() ? "" : "--from needs --stage NAME";
    std::vector<std::string> stages = discoverStages();
    if (std::find(stages.begin(), stages.end(), stage) == stages.end()) {
        std::string list;
        for (const std::string &name : stages) list += (list.empty() ? "" : ", ") + name;
        return "no stage named \"" + stage + "\" in stageData/ (" + (list.empty() ? "there are none" : list) + ")";
    }
    out.stage = stage;
    std::string error;
    if (!from.empty() && !parseMoment(from, out.fromFrame, error)) return "--from: " + error;
    return "";
}

} // namespace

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
    std::string why;
    if (given.frameLog.empty() || openFrameLog(given.frameLog, why)) return "";
    return "cannot write the frame log " + given.frameLog + ": " + why;
}
