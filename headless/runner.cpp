// runner.cpp: vornak-headless, the game run frame by frame with no window and no
// sound, keys from a script, every raylib call written to a trace.
//
//   vornak-headless --frames N [--keys FILE] [--trace FILE]
//                   [--stage NAME | --stage-file PATH] [--from TIME | --from-line N]
//                   [--untouchable] [--record] [--frame-log FILE]
//                   [--save-at FRAME:FILE]... [--no-follow] [--window WxH]
//   vornak-headless --verify REPLAY [--stage-file PATH] [--json]
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "../headers/stages.h"
#include "../shell/author/follow.h"
#include "../shell/author/followedFile.h"
#include "../shell/present/present.h"
#include "../shell/records/playedTry.h"
#include "../shell/replay/keyScript/keyscript.h"
#include "../shell/replay/keyScript/namedFile.h"
#include "../shell/replay/keyScript/scriptFile.h"
#include "../shell/replay/playable.h"
#include "../shell/replay/recorder.h"
#include "../shell/replay/replay.h"
#include "../shell/run/fromLine.h"
#include "../shell/run/startOptions.h"
#include "../shell/shell.h"
#include "runner.h"
#include "standin.h"
#include "verdict.h"

namespace {

// A save the runner makes as an editor would: the text written over the stage file.
struct save {
    long long frame = 0;
    std::string file, text;
};

struct options {
    long long frames = -1;
    std::vector<save> saves;
    bool noFollow = false;
    float pointerX = -1, pointerY = -1;    // off the playfield: no pointer
    int windowWidth = 0, windowHeight = 0; // the playfield's own size
    std::string keys;
    std::string trace;
    std::string verify;
    bool json = false;
    shellOptions shell;
    startTexts start; // as given: the frame log is opened once the inputs are read
};

int fail(const std::string &message)
{
    std::fprintf(stderr, "vornak-headless: %s\n", message.c_str());
    return 2;
}

bool readCount(const std::string &text, long long &out)
{
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoll(text);
    return true;
}

// Two whole numbers or decimals, "X,Y", neither below 0.
bool readPointer(const std::string &text, float &x, float &y)
{
    std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.size() > 24) return false;
    char *end = nullptr;
    std::string first = text.substr(0, comma), second = text.substr(comma + 1);
    x = std::strtof(first.c_str(), &end);
    if (first.empty() || *end != '\0') return false;
    y = std::strtof(second.c_str(), &end);
    return !second.empty() && *end == '\0' && x >= 0 && y >= 0 && std::isfinite(x) && std::isfinite(y);
}

// --window WxH: each a whole number from 1 to a screen far past any real one.
bool readWindowSize(const std::string &text, int &width, int &height)
{
    std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || text.size() > 11) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    width = std::atoi(text.substr(0, x).c_str());
    height = std::atoi(text.substr(x + 1).c_str());
    return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

// --frames N: a whole number up to the runner's most frames.
std::string readFrames(const std::string &frames, long long &out)
{
    if (frames.empty()) return "--frames is required";
    if (!readCount(frames, out)) return "--frames needs a whole number of frames, 0 or more: " + frames;
    if (out > mostFrames)
        return "--frames takes at most " + std::to_string(mostFrames) + " (three days of game time): " + frames;
    return "";
}

// Each --save-at FRAME:FILE, the file not read yet.
std::string readSaves(const std::vector<std::string> &texts, std::vector<save> &saves)
{
    for (const std::string &text : texts) {
        std::size_t colon = text.find(':');
        save one;
        if (colon == std::string::npos || !readCount(text.substr(0, colon), one.frame) || colon + 1 == text.size())
            return "--save-at needs FRAME:FILE, such as 120:new.lvl: " + text;
        one.file = text.substr(colon + 1);
        saves.push_back(one);
    }
    return "";
}

// The runner's own options, declared beside the start options that it shares with the game.
struct runnerTexts {
    std::string frames, pointer, window;
    std::vector<std::string> saves;
};

void addRunnerOptions(CLI::App &app, runnerTexts &given, options &opts)
{
    auto *framesOption = app.add_option("--frames", given.frames, "run the frame function N times")->type_name("N");
    app.add_option("--keys", opts.keys, "the key script: which keys are held in which frames")->type_name("FILE");
    app.add_option("--trace", opts.trace, "where the trace goes; - is standard output")->type_name("FILE");
    addStartOptions(app, opts.start, "--verify");
    app.add_option("--save-at", given.saves,
                   "in frame FRAME, before the layer's keys, write FILE's text over the stage file being played "
                   "and take it as saved (the try starts again, as the game does when an author saves)")
        ->type_name("FRAME:FILE");
    app.add_option("--pointer", given.pointer,
                   "hold the pointer at X,Y of the playfield (the author view names the line under it)")
        ->type_name("X,Y");
    app.add_option("--window", given.window,
                   "draw the layer's text as for a window of W x H pixels, which shows the playfield scaled to fit "
                   "(the records keep a readable size on screen)")
        ->type_name("WxH");
    app.add_flag("--no-follow", opts.noFollow, "do not follow the stage file (to set a save beside R)");
    app.add_flag("--untouchable", opts.shell.untouchable, "no bullet ends the run; grazes still count");
    app.add_flag("--record", opts.shell.record, "write each finished run to replays/, as the game does");
    app.footer(scriptWordsHelp());
    auto *verifyOption =
        app.add_option("--verify", opts.verify,
                       "play a replay headless and check that it reaches its score; the run's figures follow")
            ->type_name("REPLAY")
            ->excludes(framesOption);
    app.add_flag("--json", opts.json, "with --verify: the verdict and the run's figures as JSON")->needs(verifyOption);
}

// --verify takes a stage file at most beside it (CLI11 refuses --frames).
std::string readVerifyOptions(const runnerTexts &given, options &opts)
{
    const startTexts &start = opts.start;
    std::vector<std::string> ownRun;
    if (!opts.keys.empty()) ownRun.push_back("--keys");
    if (!given.saves.empty()) ownRun.push_back("--save-at");
    std::string problem = readBesideReplay(start, "--verify", ownRun);
    if (!problem.empty()) return problem;
    return start.stageFile.empty() ? "" : readStageFileOptions(start.stageFile, "", "", opts.shell);
}

// The checks after the parse, in order: the one-line problem, or empty.
std::string readRunnerOptions(const runnerTexts &given, options &opts)
{
    if (!opts.verify.empty()) return readVerifyOptions(given, opts);
    std::string problem = readFrames(given.frames, opts.frames);
    if (!problem.empty()) return problem;
    std::string note;
    problem = readStartOptions(opts.start, opts.shell, note);
    if (!problem.empty()) return problem;
    if (!note.empty()) std::fprintf(stderr, "vornak-headless: %s\n", note.c_str());
    if (!given.pointer.empty() && !readPointer(given.pointer, opts.pointerX, opts.pointerY))
        return "--pointer needs X,Y on the playfield, such as 400,300: " + given.pointer;
    if (!given.window.empty() && !readWindowSize(given.window, opts.windowWidth, opts.windowHeight))
        return "--window needs WIDTHxHEIGHT in pixels, such as 500x600: " + given.window;
    return readSaves(given.saves, opts.saves);
}

// Empty on success, else what is wrong with the command line; "help" for --help.
std::string parseArguments(int argc, char **argv, options &opts)
{
    CLI::App app{"The game with no window and no sound: keys from a script, every raylib call in a trace.",
                 "vornak-headless"};
    runnerTexts given;
    addRunnerOptions(app, given, opts);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::printf("%s", app.help().c_str());
        return "help";
    } catch (const CLI::ParseError &e) {
        return e.what();
    }
    return readRunnerOptions(given, opts);
}

// The file's text, or the one-line problem.
std::string readInput(const std::string &path, const std::string &what, std::string &text)
{
    std::string why;
    switch (readScriptFile(path, text, why)) {
    case scriptFile::read:
        return "";
    case scriptFile::unreadable:
        return unreadableMessage(path, what, why);
    case scriptFile::tooLarge:
        break;
    }
    return tooLargeMessage(path, what);
}

std::string loadKeys(const std::string &path)
{
    std::string text;
    std::string problem = readInput(path, "key script", text);
    if (!problem.empty()) return problem;
    std::vector<heldKeys> script;
    if (!parseKeyScript(text, path, script, problem)) return problem;
    standin::holdKeys(std::move(script));
    return "";
}

std::string loadSaves(std::vector<save> &saves)
{
    for (save &one : saves) {
        std::string problem = readInput(one.file, "file to save", one.text);
        if (!problem.empty()) return "--save-at: " + problem;
    }
    return "";
}

// The key script and the files to save read, then the frame log opened.
std::string loadInputs(options &opts)
{
    std::string problem = opts.keys.empty() ? "" : loadKeys(opts.keys);
    if (!problem.empty()) return problem;
    problem = loadSaves(opts.saves);
    if (!problem.empty()) return problem;
    return openAskedFrameLog(opts.start);
}

// Between frames: the saves of the frame about to run, written in place.
void saveDue(const std::vector<save> &saves)
{
    long long frame = standin::framesRun() - 1;
    for (const save &one : saves) {
        if (one.frame != frame || followedFile().empty()) continue;
        std::ofstream(followedFile(), std::ios::binary | std::ios::trunc) << one.text;
        followSavedNow();
    }
}

// A replay that cannot be played on its stage, in the words said on standard output.
bool refused(const std::string &path, const replay &recorded, const std::string &stageFile, verifyVerdict &out)
{
    switch (refusalOf(recorded, discoverStages(), stageFile)) {
    case replayRefusal::none:
        return false;
    case replayRefusal::stageMissing:
        out.verdict = verifyVerdict::stageMissing;
        out.line = path + ": " + stageMissingText(recorded);
        return true;
    case replayRefusal::stageChanged:
        break;
    }
    std::string changed = stageFile.empty() ? recorded.stage + ".lvl" : stageFile;
    out.verdict = verifyVerdict::stageChanged;
    out.line = path + ": " + changed + " has changed since the replay was made";
    return true;
}

// The replay played through the whole layer as the game plays it, nothing written.
void playAgain(replay recorded, const std::string &stageFile, verifyVerdict &out)
{
    shellOptions shell;
    shell.stage = recorded.stage;
    shell.stageFile = stageFile;
    shell.fromFrame = recorded.fromFrame;
    shell.grace = recorded.grace;
    shell.untouchable = recorded.untouchable;
    standin::holdKeys(std::move(recorded.keys));
    standin::setFrameLimit(recorded.frames);
    runShell(shell);
    const replay &again = lastRun();
    out.score = again.score;
    out.frames = again.frames;
    out.figures = tryFigures();
    bool same = again.score == recorded.score && again.frames == recorded.frames;
    out.verdict = same ? verifyVerdict::asRecorded : verifyVerdict::wentItsOwnWay;
    out.line =
        out.replay + ": score " + std::to_string(again.score) + " in " + std::to_string(again.frames) + " frames";
    out.line += same ? ", as recorded"
                     : "; recorded: score " + std::to_string(recorded.score) + " in " +
                           std::to_string(recorded.frames) + " frames: the replay went its own way";
}

// 0 when the replay reaches its recorded score in its recorded frames, 1 when the stage
// changed or the run went another way, 2 for a file that is no replay.
int verdictOf(const std::string &file, const std::string &stageFile, verifyVerdict &out)
{
    std::string text, error;
    replay recorded;
    out.replay = file;
    std::string problem = readInput(file, "replay", text);
    if (problem.empty() && !readReplay(text, file, recorded, error)) problem = error;
    if (!problem.empty()) {
        out.line = problem;
        return 2;
    }
    std::string().swap(text);
    out.recordedScore = recorded.score;
    out.recordedFrames = recorded.frames;
    if (refused(file, recorded, stageFile, out)) return 1;
    playAgain(std::move(recorded), stageFile, out);
    return out.verdict == verifyVerdict::asRecorded ? 0 : 1;
}

// The verdict and the figures on standard output; what is wrong with a file that is no
// replay on standard error, as every problem of the runner's is.
int verify(const std::string &file, const std::string &stageFile, bool json)
{
    verifyVerdict verdict;
    int status = verdictOf(file, stageFile, verdict);
    if (json) std::fputs(verdictJson(verdict).c_str(), stdout);
    if (status == 2) return fail(verdict.line);
    if (!json) std::fputs(verdictText(verdict).c_str(), stdout);
    return status;
}

} // namespace

int headlessMain(int argc, char **argv)
{
    options opts;
    std::string problem = parseArguments(argc, argv, opts);
    if (problem == "help") return 0;
    if (!problem.empty()) return fail(problem);
    if (!opts.verify.empty()) return verify(opts.verify, opts.shell.stageFile, opts.json);
    problem = loadInputs(opts);
    if (!problem.empty()) return fail(problem);

    std::FILE *trace = nullptr;
    if (opts.trace == "-") {
        trace = stdout;
#ifdef _WIN32
        // Every trace line ends with a line feed alone, on Windows too.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
    } else if (!opts.trace.empty()) {
        std::string why;
        trace = openToWrite(opts.trace, why);
        if (trace == nullptr) return fail("cannot write the trace " + opts.trace + ": " + why);
    }
    static char buffer[1 << 16];
    if (trace != nullptr) std::setvbuf(trace, buffer, _IOFBF, sizeof buffer);
    standin::traceToFile(trace);
    standin::setFrameLimit(opts.frames);

    if (opts.noFollow) setFollowing(false);
    presentSetPointer(opts.pointerX, opts.pointerY);
    presentSetWindowSize(opts.windowWidth, opts.windowHeight);
    if (!opts.saves.empty()) setBeforeLook([saves = opts.saves]() { saveDue(saves); });
    opts.shell.records = true;
    int status = runShell(opts.shell);
    if (trace != nullptr && std::fflush(trace) != 0) return fail("cannot write the trace");
    if (trace != nullptr && trace != stdout) std::fclose(trace);
    standin::traceToFile(nullptr);
    return status;
}

#ifndef VORNAK_NO_ENTRY_POINT
int main(int argc, char **argv) { return headlessMain(argc, argv); }
#endif
