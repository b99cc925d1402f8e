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

// A start text without its row would be declared by no program and checked by none.
static_assert(sizeof(startTexts) == std::tuple_size_v<decltype(startOptions)> * sizeof(std::string),
              "a row of startOptions for each of startTexts");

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
    for (const startOption &option : startOptions) {
        std::string help = option.help;
        std::size_t replay = help.find("REPLAY");
        if (replay != std::string::npos) help.replace(replay, 6, replayOption);
        app.add_option(option.name, given.*option.text, help)->type_name(option.value);
    }
}

std::string readStartOptions(const startTexts &given, shellOptions &out, std::string &note)
{
    note.clear();
    std::string problem = given.stageFile.empty() ? readPracticeOptions(given.stage, given.from, out)
                                                  : readStageFileOptions(given.stageFile, given.stage, given.from, out);
    if (!problem.empty()) return problem;
    return readFromLine(given.fromLine, given.from, out, note);
}

std::string readBesideReplay(const startTexts &given, const std::string &replayOption,
                             const std::vector<std::string> &alsoGiven)
{
    std::string taken, extra = alsoGiven.empty() ? "" : alsoGiven.front();
    for (const startOption &option : startOptions) {
        if (option.withVerify)
            taken += std::string(taken.empty() ? "" : " or ") + option.name;
        else if (!(given.*option.text).empty() && extra.empty())
            extra = option.name;
    }
    if (extra.empty()) return "";
    return replayOption + " goes alone, or with " + taken + " (not " + extra + ")";
}

std::string openAskedFrameLog(const startTexts &given)
{
    std::string why;
    if (given.frameLog.empty() || openFrameLog(given.frameLog, why)) return "";
    return "cannot write the frame log " + given.frameLog + ": " + why;
}
