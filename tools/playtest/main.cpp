// main.cpp: vornak-playtest, a stage played headless by a search over the player's
// keys, on the game's own rules: a route through it proven by a replay, or the moment
// every route was hit, and how hard each second was.
//
//   vornak-playtest STAGE [--reaction FRAMES] [--lookahead FRAMES] [--routes N]
//                   [--jobs N] [--replay FILE] [--json]
#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "playtestStart.h"
#include "searchJobs.h"
#include "shell/replay/keyScript/namedFile.h"
#include "shell/run/moment.h"
#include "shell/run/stageFile.h"

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

// Ten seconds of frames is the highest --reaction or --lookahead accepted.
constexpr int mostFramesOfSkill = 10 * framesPerSecond;
// These cap --jobs and --routes; machineCores also caps the default job count at mostJobs.
constexpr int mostJobs = 256, mostRoutes = 256;

struct options {
    std::string file, replay;
    playerSkill skill;
    int jobs = 1;
    bool json = false;
};

// The exit status is 2, the one for a bad command line or stage, so callers can end main with
// return fail(...).
int fail(const std::string &message)
{
    std::fprintf(stderr, "vornak-playtest: %s\n", message.c_str());
    return 2;
}

int machineCores()
{
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may report 0 when unknown, which falls back to one job; a 512-core
    // machine gets 256.
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, mostJobs));
}

// Empty on success, "help" for --help, else the one-line problem.
std::string parseArguments(int argc, char **argv, options &opts)
{
    CLI::App app{"A stage played headless by a player of the skill asked for: a route through it written as a "
                 "replay, or the moment every route is hit, and how hard each second is.",
                 "vornak-playtest"};
    // The default is set before parsing so that a given --jobs overwrites it.
    opts.jobs = machineCores();
    app.add_option("STAGE", opts.file, "the stage file")->required();
    app.add_option("--reaction", opts.skill.reaction, "frames between two changes of the keys held (a person: 10)")
        ->type_name("FRAMES")
        ->check(CLI::Range(1, mostFramesOfSkill));
    app.add_option("--lookahead", opts.skill.lookahead, "frames ahead by which each change is judged (half a second)")
        ->type_name("FRAMES")
        ->check(CLI::Range(1, mostFramesOfSkill));
    app.add_option("--routes", opts.skill.routes, "routes kept from one change to the next")
        ->type_name("N")
        ->check(CLI::Range(1, mostRoutes));
    app.add_option("--jobs", opts.jobs, "processes that try the moves (default: the machine's cores)")
        ->type_name("N")
        ->check(CLI::Range(1, mostJobs));
    app.add_option("--replay", opts.replay, "where the route goes (default: STAGENAME-playtest.keys here)")
        ->type_name("FILE");
    app.add_flag("--json", opts.json, "the verdict and each second's difficulty as JSON on standard output");
    app.footer("Exit status: 0 cleared, 1 not cleared (or stopped by Ctrl-C), 2 a bad command line or stage.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::printf("%s", app.help().c_str());
        return "help";
    } catch (const CLI::ParseError &e) {
        return e.what();
    }
    return "";
}

// A signal handler may only write a volatile sig_atomic_t; the search polls it between changes.
volatile std::sig_atomic_t stopAsked = 0;
void askStop(int) { stopAsked = 1; }

// A line on the terminal that shows how far the search is: none on a pipe.
class progressLine {
public:
    explicit progressLine(bool shown) : shown(shown) {}
    // Redraws at most every 100 ms. The time left is the time spent scaled by the share still to
    // go: 20 s spent at frame 600 of 2400 gives a share of 0.25, a bar of 7 marks and 20/0.25 - 20
    // = 60 s left. At frame 0 it shows "?" instead of dividing by zero.
    void operator()(const searchProgress &p)
    {
        if (!shown) return;
        auto now = std::chrono::steady_clock::now();
        if (now - lastShown < std::chrono::milliseconds(100)) return;
        lastShown = now;
        double spent = std::chrono::duration<double>(now - started).count();
        double share = p.lastFrame > 0 ? static_cast<double>(p.frame) / static_cast<double>(p.lastFrame) : 1;
        int bar = static_cast<int>(share * 30);
        std::string left = p.frame > 0 ? std::to_string(static_cast<long long>(spent / share - spent)) + " s" : "?";
        std::fprintf(stderr, "\r[%-30s] %s of %s, %zu routes, about %s left ", std::string(bar, '#').c_str(),
                     clockText(p.frame).c_str(), clockText(p.lastFrame).c_str(), p.routes, left.c_str());
        dirty = true;
    }
    ~progressLine()
    {
        // Blanks the line with 80 spaces, only if anything was drawn, so the verdict starts on a
        // clean line.
        if (dirty) std::fprintf(stderr, "\r%80s\r", "");
    }

private:
    bool shown, dirty = false;
    // lastShown starts at the clock's epoch, so the first call always draws.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now(), lastShown{};
};

bool writeReplay(const playtestRun &run, std::string &why)
{
    std::FILE *out = openToWrite(run.replay, why);
    if (out == nullptr) return false;
    std::string text = replayText(routeReplay(run));
    bool wrote = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose runs even after a short write. Success needs both the full write and the close;
    // otherwise the comma expression sets why and yields false.
    return (std::fclose(out) == 0 && wrote) || (why = "the disk refused it", false);
}

} // namespace

int main(int argc, char **argv)
{
    options opts;
    std::string problem = parseArguments(argc, argv, opts);
    if (problem == "help") return 0;
    if (!problem.empty()) return fail(problem);
    stageTimeline timeline;
    playtestRun run;
    run.replay = opts.replay;
    run.skill = opts.skill;
    problem = startPlaytest(opts.file, "vornak-check " + opts.file + " says why", timeline, run);
    if (!problem.empty()) return fail(problem);

    // Ctrl-C only sets the flag; the loop then stops the playtester, which keeps its first kept
    // route, so a replay is still written and the exit status is 1.
    std::signal(SIGINT, askStop);
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN); // a lost job is told by its pipe, not by a signal
#endif
    {
        // The braces end progress before the report, so its destructor clears the bar first.
        progressLine progress(isatty(fileno(stderr)) != 0);
        run.result = playtest(
            timeline, opts.skill, opts.jobs, [] { return stopAsked != 0; },
            [&](const searchProgress &p) { progress(p); });
    }
    removeStageFileCopies();
    std::string why;
    // The route is written whether or not the stage was cleared, before any report.
    if (!writeReplay(run, why)) return fail("cannot write the route " + run.replay + ": " + why);
    std::string report = opts.json ? playtestJson(run) : verdictText(run);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return run.result.cleared ? 0 : 1;
}
