// runner.cpp: vornak-headless, the game run frame by frame with no window and no
// sound, keys from a script, every raylib call written to a trace.
//
//   vornak-headless --frames N [--keys FILE] [--trace FILE]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "../headers/game.h"
#include "keyscript.h"
#include "standin.h"

namespace {

struct options {
    long long frames = -1;
    std::string keys;
    std::string trace;
};

int fail(const std::string &message)
{
    std::fprintf(stderr, "vornak-headless: %s\n", message.c_str());
    return 2;
}

bool readCount(const char *text, long long &out)
{
    if (*text == '\0' || std::strlen(text) > 18) return false;
    for (const char *c = text; *c != '\0'; ++c)
        if (*c < '0' || *c > '9') return false;
    out = std::stoll(text);
    return true;
}

// Empty on success, else what is wrong with the command line.
std::string parseArguments(int argc, char **argv, options &opts)
{
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        if (flag != "--frames" && flag != "--keys" && flag != "--trace") return "unknown argument: " + flag;
        if (i + 1 >= argc) return flag + " needs a value";
        const char *value = argv[i + 1];
        if (flag == "--frames" && !readCount(value, opts.frames))
            return std::string("--frames needs a whole number of frames, 0 or more: ") + value;
        if (flag == "--keys") opts.keys = value;
        if (flag == "--trace") opts.trace = value;
    }
    if (opts.frames < 0) return "--frames N is required";
    return "";
}

std::string loadKeys(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (!file || !(text << file.rdbuf())) return "cannot read the key script " + path;
    std::vector<heldKeys> script;
    std::string error;
    if (!parseKeyScript(text.str(), path, script, error)) return error;
    standin::holdKeys(script);
    return "";
}

} // namespace

int main(int argc, char **argv)
{
    options opts;
    std::string problem = parseArguments(argc, argv, opts);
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

    int status = gameMain();
    if (trace != nullptr && std::fflush(trace) != 0) return fail("cannot write the trace");
    if (trace != nullptr && trace != stdout) std::fclose(trace);
    return status;
}
