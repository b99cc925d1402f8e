// commandLine.cpp: reading the game's command line. Every problem is one line on
// standard error and exit status 2, before any window opens.
#include "commandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "../../headers/stages.h"
#include "../present/frameLog.h"
#include "fromLine.h"
#include "moment.h"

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

int vornakMain(int argc, char **argv)
{
    CLI::App app{"Vornak, a vertical shoot-'em-up whose stages are text files in stageData/.\n"
                 "Keys: arrows move, Left Shift focuses, Z fires, M mutes, P pauses, R tries again,\n"
                 "T in a pause goes back to the title,\n"
                 "F1 shows the true boxes, F12 saves a screenshot, F11 or Alt+Enter fills the screen.\n"
                 "Pads: d-pad or left stick move, A fires, the right shoulder focuses, Start pauses,\n"
                 "Back mutes. Every run is kept in replays/.",
                 "vornak"};
    std::string stage, from, frameLog, stageFile, fromLine;
    shellOptions options;
    app.add_option("--stage", stage, "start straight in this stage of stageData/")->type_name("NAME");
    app.add_option("--replay", options.replay, "play a replay from replays/ instead")->type_name("FILE");
    app.add_option("--from", from, "first run the stage forward to this moment: 95, 95.5 or 1:35")->type_name("TIME");
    app.add_option("--stage-file", stageFile,
                   "start straight in this stage file, wherever it is (with --replay: play the replay on it)")
        ->type_name("PATH");
    app.add_option("--from-line", fromLine, "first run the stage forward to where it reads this line of its file")
        ->type_name("N");
    app.add_option("--frame-log", frameLog,
                   "for tests of the window: a line for every frame shown, with its number, its keys "
                   "and its sounds")
        ->type_name("FILE");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError &e) {
        std::fprintf(stderr, "vornak: %s\n", e.what());
        return 2;
    }
    std::string problem = stageFile.empty() ? readPracticeOptions(stage, from, options)
                                            : readStageFileOptions(stageFile, stage, from, options);
    std::string lineNote;
    if (problem.empty()) problem = readFromLine(fromLine, from, options, lineNote);
    if (problem.empty() && !lineNote.empty()) std::fprintf(stderr, "vornak: %s\n", lineNote.c_str());
    if (problem.empty() && !options.replay.empty() && !stage.empty()) problem = "--replay goes without --stage";
    if (problem.empty() && !frameLog.empty() && !openFrameLog(frameLog))
        problem = "cannot write the frame log " + frameLog;
    if (!problem.empty()) {
        std::fprintf(stderr, "vornak: %s\n", problem.c_str());
        return 2;
    }
    options.record = true;
    return runShell(options);
}
