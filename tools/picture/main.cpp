// main.cpp: vornak-picture, pictures of a headless trace, and the plot of a
// playtest's difficulty, drawn on the CPU with the images and font of resources/ in
// the working directory: no window, no display.
//
//   vornak-picture [TRACE] [--frame N OUT.png]... [--sheet OUT.png [--every SECONDS]]
//                  [--band OUT.png] [--name NAME] [--from TIME]
//   vornak-picture [PLAYTEST.json] --difficulty OUT.png [--name NAME]
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "assetFiles.h"
#include "contactSheet.h"
#include "dangerBand.h"
#include "difficultyPlot.h"
#include "frameShot.h"
#include "traceFrames.h"

namespace {

constexpr auto npos = std::string::npos;

// describe binds CLI11 to these fields. checkOptions then turns frameWords into frames and from
// into fromFrame, and run reads the result.
struct options {
    std::string trace = "-";
    std::vector<std::string> frameWords; // N OUT.png, N OUT.png, ...
    std::vector<std::pair<long long, std::string>> frames;
    std::string sheet, band, difficulty, name, from;
    double every = 2;
    long long fromFrame = 0; // the stage's frame that the run's first gameplay frame is
};

// Status 2 means the command line or the input could not be used. problem, below, returns 1 for
// failures that happen after a valid input was read. main returns whichever one applies.
int usage(const std::string &message)
{
    std::fprintf(stderr, "vornak-picture: error: %s\n", message.c_str());
    return 2;
}

int problem(const std::string &message)
{
    std::fprintf(stderr, "vornak-picture: error: %s\n", message.c_str());
    return 1;
}

// The name must have more than four characters, so ".png" on its own is rejected.
bool endsWithPng(const std::string &path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

void describe(CLI::App &app, options &opts)
{
    app.description("Pictures of a vornak-headless trace: one frame, a sheet of the run, or its danger band;\n"
                    "or the plot of a playtest's difficulty (vornak-playtest --json).\n"
                    "Run it where resources/ holds the game's images and font.");
    app.add_option("trace", opts.trace,
                   "the trace file, or for --difficulty the playtest's JSON; - for standard input (the default)");
    // expected(0, -1) lets --frame take any number of words, including a trace path given after
    // it. Pairing and numbers are checked in readFrames.
    auto *frame =
        app.add_option("--frame", opts.frameWords,
                       "frame N of the trace (counting from 0, as its `frame N` lines) at full size, into OUT.png; "
                       "give it as often as you like")
            ->type_name("N OUT.png")
            ->expected(0, -1);
    auto *sheet = app.add_option("--sheet", opts.sheet, "the run's gameplay frames on one sheet")->type_name("OUT.png");
    app.add_option("--every", opts.every, "seconds between the sheet's frames (default 2)")
        ->type_name("SECONDS")
        ->needs(sheet);
    auto *band = app.add_option("--band", opts.band, "the run's danger band, time going down")->type_name("OUT.png");
    app.add_option("--name", opts.name,
                   "the stage's name on the sheet (default: the item picked on the title, else OUT's name) or on the "
                   "plot (default: the playtest's)");
    auto *from =
        app.add_option("--from", opts.from,
                       "the moment the traced run started from (vornak-headless --from): the sheet and band show the "
                       "stage's own time")
            ->type_name("TIME");
    // --every needs --sheet, and --sheet is excluded here, so --difficulty can only be combined
    // with --name and the input.
    app.add_option("--difficulty", opts.difficulty,
                   "the plot of a playtest's difficulty, a bar a second, from the JSON of vornak-playtest --json "
                   "read in place of a trace")
        ->type_name("OUT.png")
        ->excludes(frame, sheet, band, from);
}

// "--frame N OUT.png", any number of times, read here so that a slip is said in this
// tool's words.
std::string readFrames(options &opts)
{
    // words refers to opts.frameWords, so the pop_back below also changes words.size() in the
    // checks that follow.
    const std::vector<std::string> &words = opts.frameWords;
    const std::string form = "--frame takes a frame number and a picture each time: --frame N OUT.png";
    // A trace named after the pictures is the trace, not a frame's word.
    if (words.size() % 2 != 0 && opts.trace == "-" && words.size() > 2) {
        opts.trace = words.back();
        opts.frameWords.pop_back();
    }
    if (words.size() % 2 != 0) return form + " (it was given " + std::to_string(words.size()) + " words)";
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const std::string &number = words[i];
        // Only unsigned digits are accepted, and at most 15 of them, so negatives are rejected and
        // stoll cannot overflow.
        bool digits = !number.empty() && number.size() <= 15 && number.find_first_not_of("0123456789") == npos;
        if (!digits) return "--frame needs a frame number, 0 or more, not '" + number + "': " + form;
        opts.frames.emplace_back(std::stoll(number), words[i + 1]);
    }
    return "";
}

std::string checkOptions(options &opts)
{
    // This must run first, because it may move a word from the frames into trace.
    std::string wrong = readFrames(opts);
    if (!wrong.empty()) return wrong;
    if (opts.frames.empty() && opts.sheet.empty() && opts.band.empty() && opts.difficulty.empty())
        return "nothing to make: give --frame, --sheet, --band or --difficulty";
    // Every output, each --frame picture included, must be a .png name.
    std::vector<std::string> outs = {opts.sheet, opts.band, opts.difficulty};
    for (const auto &frame : opts.frames) outs.push_back(frame.second);
    for (const std::string &out : outs)
        if (!out.empty() && !endsWithPng(out)) return "pictures are PNG: " + out + " must end in .png";
    std::string problem;
    // parseMoment writes an int. Without --from, fromFrame stays 0.
    int fromFrame = 0;
    if (!opts.from.empty() && !parseMoment(opts.from, fromFrame, problem)) return "--from: " + problem;
    opts.fromFrame = fromFrame;
    // This check runs even without --sheet, where the default of 2 always passes.
    if (!std::isfinite(opts.every) || opts.every <= 0) return "--every needs a number of seconds above 0";
    return "";
}

// The image is taken by value and unloaded whether or not it is written, so a composed picture
// handed in here is always freed.
bool save(Image image, const std::string &path)
{
    bool ok = image.data != nullptr && ExportImage(image, path.c_str());
    if (image.data != nullptr) UnloadImage(image);
    return ok;
}

int writePictures(const options &opts, const traceSummary &summary,
                  const std::vector<std::unique_ptr<frameShot>> &shots, contactSheet *sheet, dangerBand *band,
                  frameRenderer &renderer)
{
    int status = 0;
    // shots and opts.frames match index by index, because run creates one shot per --frame in
    // order. A failing frame sets status and the loop continues with the rest.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const auto &[number, out] = opts.frames[i];
        if (shots[i]->image().data == nullptr)
            status = problem("the trace has no frame " + std::to_string(number) + " (it has " +
                             std::to_string(summary.frames) + ")");
        else if (!ExportImage(shots[i]->image(), out.c_str()))
            status = problem("cannot write " + out);
    }
    // Without gameplay frames, both the sheet and the band are skipped, even when frame pictures
    // were written.
    if ((sheet != nullptr || band != nullptr) && summary.gameplayFrames == 0)
        return problem("the trace has no gameplay frame (none draws " + std::string(backgroundTexture) + ")");
    if (sheet != nullptr) {
        // The name comes from --name first, then the stage named in the trace, then the output
        // file's stem.
        std::string name = !opts.name.empty()           ? opts.name
                           : !summary.stageName.empty() ? summary.stageName
                                                        : std::filesystem::path(opts.sheet).stem().string();
        if (!save(sheet->compose(summary, name, renderer, opts.fromFrame), opts.sheet))
            status = problem("cannot write " + opts.sheet);
        else if (sheet->leftOut() > 0)
            status = problem("the sheet holds its first " + std::to_string(sheet->kept()) +
                             " frames; a larger --every shows the whole run");
    }
    if (band != nullptr) {
        if (!save(band->compose(summary, renderer, opts.fromFrame), opts.band))
            status = problem("cannot write " + opts.band);
        else if (band->leftOut() > 0)
            status = problem("the band shows the run's first " + std::to_string(band->kept()) +
                             " frames; trace a shorter run for the rest");
    }
    return status;
}

// The file named on the command line, or standard input for "-"; null when it
// cannot be opened.
std::istream *openInput(const std::string &path, std::ifstream &file)
{
    // "-" reads standard input, so the trace can be piped in.
    if (path == "-") return &std::cin;
    file.open(path, std::ios::binary);
    return file ? &file : nullptr;
}

std::string inputName(const std::string &path) { return path == "-" ? "<stdin>" : shownPath(path); }

int plotDifficulty(const options &opts)
{
    std::ifstream file;
    std::istream *in = openInput(opts.trace, file);
    // An unreadable playtest counts as a usage error, with status 2, like an unreadable trace.
    if (in == nullptr) return usage("cannot read the playtest " + inputName(opts.trace));
    playtestSummary playtest;
    try {
        playtest = readPlaytest(*in);
    } catch (const playtestError &e) {
        std::fprintf(stderr, "%s: error: %s\n", inputName(opts.trace).c_str(), e.what());
        return 2;
    }
    frameRenderer renderer;
    // The font only loads when the first text is drawn. If it fails, the plot is still written,
    // with no texts.
    renderer.useFont(gameFontFile, gameFontSize, fontCodepointCount);
    std::string name = opts.name.empty() ? playtest.stage : opts.name;
    if (!save(difficultyPlot::compose(playtest, name, renderer), opts.difficulty))
        return problem("cannot write " + opts.difficulty);
    return 0;
}

int run(options &opts)
{
    // --difficulty reads the input as a playtest's JSON, and no trace is read at all.
    if (!opts.difficulty.empty()) return plotDifficulty(opts);
    std::ifstream file;
    std::istream *opened = openInput(opts.trace, file);
    if (opened == nullptr) return usage("cannot read the trace " + opts.trace);
    std::istream &in = *opened;
    std::string traceName = opts.trace == "-" ? "<stdin>" : opts.trace;

    frameRenderer renderer;
    std::vector<std::unique_ptr<frameShot>> shots;
    std::unique_ptr<contactSheet> sheet;
    std::unique_ptr<dangerBand> band;
    std::vector<frameSink *> sinks;
    // Each --frame gets its own frameShot. Its raw pointer goes into sinks, while shots keeps
    // ownership.
    for (const auto &frame : opts.frames)
        sinks.push_back(shots.emplace_back(std::make_unique<frameShot>(frame.first)).get());
    if (!opts.sheet.empty()) sinks.push_back((sheet = std::make_unique<contactSheet>(opts.every)).get());
    if (!opts.band.empty()) sinks.push_back((band = std::make_unique<dangerBand>()).get());
    traceSummary summary;
    try {
        // readFrames makes a single pass over the trace, handing frames to every sink as it goes.
        summary = readFrames(in, renderer, sinks);
    } catch (const traceError &e) {
        // A malformed trace is reported as path:line:column, in the form editors recognise.
        std::fprintf(stderr, "%s:%lld:%d: error: %s\n", traceName.c_str(), e.line, e.column, e.what());
        return 2;
    }
    // bad() tells a read failure apart from the normal end of the input.
    if (in.bad()) return usage("cannot read the trace " + traceName);
    return writePictures(opts, summary, shots, sheet.get(), band.get(), renderer);
}

} // namespace

int main(int argc, char **argv)
{
    // raylib's own logging is turned off, so stderr carries only this tool's messages.
    SetTraceLogLevel(LOG_NONE);
    // Unsyncing the C++ streams from C stdio speeds up reading a trace through std::cin.
    std::ios::sync_with_stdio(false);
    CLI::App app{"vornak-picture"};
    options opts;
    describe(app, opts);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError &e) {
        return usage(e.what());
    }
    std::string wrong = checkOptions(opts);
    if (!wrong.empty()) return usage(wrong);
    // Any other exception that leaves run is reported as a failure with status 1.
    try {
        return run(opts);
    } catch (const std::exception &e) {
        return problem(e.what());
    }
}
