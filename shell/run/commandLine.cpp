// commandLine.cpp: reading the game's command line. Every problem is one line on
// standard error and exit status 2, before any window opens.
#include "commandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "startOptions.h"

namespace {

// The checks after the parse, in order: the one-line problem, or empty.
std::string readGameOptions(const startTexts &given, shellOptions &options)
{
    // readStartOptions can succeed and still leave a note; the note is printed as a warning and
    // the run goes on, while a problem stops it.
    std::string note;
    std::string problem = readStartOptions(given, options, note);
    if (!problem.empty()) return problem;
    if (!note.empty()) std::fprintf(stderr, "vornak: %s\n", note.c_str());
    // This conflict is checked only after the start options have read cleanly, so a bad start
    // option is reported first.
    if (!options.replay.empty() && !given.stage.empty()) return "--replay goes without --stage";
    // The last check: its empty result means the whole command line was read without a problem.
    return openAskedFrameLog(given);
}

} // namespace

void addGameOptions(CLI::App &app, startTexts &given, shellOptions &options)
{
    addStartOptions(app, given, "--replay");
    app.add_option("--replay", options.replay, "play a replay from replays/ instead")->type_name("FILE");
    app.add_flag(
        "--wait-for-player", options.waitAtStart,
        "a start at the stage's beginning waits on it, as a later start does, until an arrow, Left Shift, Z or P");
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
    startTexts given;
    shellOptions options;
    addGameOptions(app, given, options);
    // Help goes to standard output with status 0, while any other parse error goes to standard
    // error with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError &e) {
        std::fprintf(stderr, "vornak: %s\n", e.what());
        return 2;
    }
    // Checks that need the parsed values run here, and any problem still returns 2 before runShell
    // opens a window.
    std::string problem = readGameOptions(given, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "vornak: %s\n", problem.c_str());
        return 2;
    }
    // These are set after parsing, so no option can turn them off.
    options.record = true;
    options.records = true;
    return runShell(options);
}
