// main.cpp: vornak-picture, pictures of a headless trace, drawn on the CPU with the
// images and font of resources/ in the working directory: no window, no display.
//
//   vornak-picture [TRACE] [--frame N OUT.png] [--sheet OUT.png [--every SECONDS]]
//                  [--band OUT.png] [--name NAME]
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "contactSheet.h"
#include "dangerBand.h"
#include "frameShot.h"
#include "traceFrames.h"

namespace {

struct options {
    std::string trace = "-";
    std::pair<long long, std::string> frame{-1, ""};
    std::string sheet, band, name;
    double every = 2;
};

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

bool endsWithPng(const std::string &path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

void describe(CLI::App &app, options &opts)
{
    app.description("Pictures of a vornak-headless trace: one frame, a sheet of the run, or its danger band.\n"
                    "Run it where resources/ holds the game's images and font.");
    app.add_option("trace", opts.trace, "the trace file, or - for standard input (the default)");
    app.add_option("--frame", opts.frame, "frame N (counting from 0) at full size, into OUT.png")
        ->type_name("N OUT.png");
    auto *sheet = app.add_option("--sheet", opts.sheet, "the run's gameplay frames on one sheet")->type_name("OUT.png");
    app.add_option("--every", opts.every, "seconds between the sheet's frames (default 2)")
        ->type_name("SECONDS")
        ->needs(sheet);
    app.add_option("--band", opts.band, "the run's danger band, time going down")->type_name("OUT.png");
    app.add_option("--name", opts.name,
                   "the stage's name on the sheet (default: the item picked on the title, else OUT's name)");
}

std::string checkOptions(const options &opts)
{
    bool frame = opts.frame.first >= 0 || !opts.frame.second.empty();
    if (!frame && opts.sheet.empty() && opts.band.empty()) return "nothing to make: give --frame, --sheet or --band";
    if (frame && opts.frame.first < 0) return "--frame needs a frame number, 0 or more";
    for (const std::string *out : {&opts.frame.second, &opts.sheet, &opts.band})
        if (!out->empty() && !endsWithPng(*out)) return "pictures are PNG: " + *out + " must end in .png";
    if (!std::isfinite(opts.every) || opts.every <= 0) return "--every needs a number of seconds above 0";
    return "";
}

bool save(Image image, const std::string &path)
{
    bool ok = image.data != nullptr && ExportImage(image, path.c_str());
    if (image.data != nullptr) UnloadImage(image);
    return ok;
}

int writePictures(const options &opts, const traceSummary &summary, frameShot *shot, contactSheet *sheet,
                  dangerBand *band, frameRenderer &renderer)
{
    int status = 0;
    if (shot != nullptr) {
        if (shot->image().data == nullptr)
            status = problem("the trace has no frame " + std::to_string(opts.frame.first) + " (it has " +
                             std::to_string(summary.frames) + ")");
        else if (!ExportImage(shot->image(), opts.frame.second.c_str()))
            status = problem("cannot write " + opts.frame.second);
    }
    if ((sheet != nullptr || band != nullptr) && summary.gameplayFrames == 0)
        return problem("the trace has no gameplay frame (none draws " + std::string(backgroundTexture) + ")");
    if (sheet != nullptr) {
        std::string name = !opts.name.empty()           ? opts.name
                           : !summary.stageName.empty() ? summary.stageName
                                                        : std::filesystem::path(opts.sheet).stem().string();
        if (!save(sheet->compose(summary, name, renderer), opts.sheet))
            status = problem("cannot write " + opts.sheet);
        else if (sheet->leftOut() > 0)
            status = problem("the sheet holds its first " + std::to_string(sheet->kept()) +
                             " frames; a larger --every shows the whole run");
    }
    if (band != nullptr) {
        if (!save(band->compose(summary, renderer), opts.band))
            status = problem("cannot write " + opts.band);
        else if (band->leftOut() > 0)
            status = problem("the band shows the run's first " + std::to_string(band->kept()) +
                             " frames; trace a shorter run for the rest");
    }
    return status;
}

int run(const options &opts)
{
    std::ifstream file;
    if (opts.trace != "-") {
        file.open(opts.trace, std::ios::binary);
        if (!file) return usage("cannot read the trace " + opts.trace);
    }
    std::istream &in = opts.trace == "-" ? std::cin : file;
    std::string traceName = opts.trace == "-" ? "<stdin>" : opts.trace;

    frameRenderer renderer;
    std::unique_ptr<frameShot> shot;
    std::unique_ptr<contactSheet> sheet;
    std::unique_ptr<dangerBand> band;
    std::vector<frameSink *> sinks;
    if (!opts.frame.second.empty()) sinks.push_back((shot = std::make_unique<frameShot>(opts.frame.first)).get());
    if (!opts.sheet.empty()) sinks.push_back((sheet = std::make_unique<contactSheet>(opts.every)).get());
    if (!opts.band.empty()) sinks.push_back((band = std::make_unique<dangerBand>()).get());
    traceSummary summary;
    try {
        summary = readFrames(in, renderer, sinks);
    } catch (const traceError &e) {
        std::fprintf(stderr, "%s:%lld:%d: error: %s\n", traceName.c_str(), e.line, e.column, e.what());
        return 2;
    }
    if (in.bad()) return usage("cannot read the trace " + traceName);
    return writePictures(opts, summary, shot.get(), sheet.get(), band.get(), renderer);
}

} // namespace

int main(int argc, char **argv)
{
    SetTraceLogLevel(LOG_NONE);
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
    try {
        return run(opts);
    } catch (const std::exception &e) {
        return problem(e.what());
    }
}
