// runner.cpp: vornak-headless, the game run frame by frame with no window and no
// sound, keys from a script, every raylib call written to a trace.
//
//   vornak-headless --frames N [--keys FILE] [--trace FILE]
//                   [--stage NAME [--from TIME]] [--untouchable]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../shell/commandLine.h"
#include "../shell/shell.h"
#include "keyscript.h"
#include "runner.h"
#include "standin.h"

namespace {

struct options {
    long long frames = -1;
    std::string keys;
    std::string trace;
    shellOptions shell;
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

// Empty on success, else what is wrong with the command line; "help" for --help.
std::string parseArguments(int argc, char **argv, options &opts)
{
    CLI::App app{"The game with no window and no sound: keys from a script, every raylib call in a trace.",
                 "vornak-headless"};
    std::string frames, stage, from;
    app.add_option("--frames", frames, "run the frame function N times")->type_name("N")->required();
    app.add_option("--keys", opts.keys, "the key script: which keys are held in which frames")->type_name("FILE");
    app.add_option("--trace", opts.trace, "where the trace goes; - is standard output")->type_name("FILE");
    app.add_option("--stage", stage, "start straight in this stage, as if chosen on the title")->type_name("NAME");
    app.add_option("--from", from, "first run the stage forward to this moment: 95, 95.5 or 1:35")
        ->type_name("TIME");
    app.add_flag("--untouchable", opts.shell.untouchable, "no bullet ends the run; grazes still count");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::printf("%s", app.help().c_str());
        return "help";
    } catch (const CLI::ParseError &e) {
        return e.what();
    }
    if (!readCount(frames, opts.frames)) return "--frames needs a whole number of frames, 0 or more: " + frames;
    return readPracticeOptions(stage, from, opts.shell);
}

std::string loadKeys(const std::string &path)
{
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, error)) return "cannot read the key script " + path;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return "cannot read the key script " + path;
    std::vector<heldKeys> script;
    std::string problem;
    if (!parseKeyScript(text, path, script, problem)) return problem;
    standin::holdKeys(script);
    return "";
}

} // namespace

int headlessMain(int argc, char **argv)
{
    options opts;
    std::string problem = parseArguments(argc, argv, opts);
    if (problem == "help") return 0;
    if (problem.empty() && !opts.keys.empty()) problem = loadKeys(opts.keys);
    if (!problem.empty()) return fail(problem);

    std::FILE *trace = nullptr;
    if (opts.trace == "-") {
        trace = stdout;
    } else if (!opts.trace.empty()) {
        trace = std::fopen(opts.trace.c_str(), "wb");
        if (trace == nullptr) return fail("cannot write the trace " + opts.trace);
    }
    static char buffer[1 << 16];
    if (trace != nullptr) std::setvbuf(trace, buffer, _IOFBF, sizeof buffer);
    standin::traceToFile(trace);
    standin::setFrameLimit(opts.frames);

    int status = runShell(opts.shell);
    if (trace != nullptr && std::fflush(trace) != 0) return fail("cannot write the trace");
    if (trace != nullptr && trace != stdout) std::fclose(trace);
    standin::traceToFile(nullptr);
    return status;
}

#ifndef VORNAK_NO_ENTRY_POINT
int main(int argc, char **argv) { return headlessMain(argc, argv); }
#endif
