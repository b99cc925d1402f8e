// webPattern.cpp: the pattern library for the author's page, in the checker's wasm
// module. The page hands it the words of a vornak-pattern command line ("ring --count
// 12 --y 150") and gets back, as JSON, the pattern's lines as vornak-pattern prints
// them, or the one thing wrong with the words.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../pattern/pattern.h"
#include "tools/pageModule/jsonText.h"

namespace {

// One option: its name on the command line and where its number goes.
struct option {
    const char *name;
    double *real = nullptr;
    int *whole = nullptr;
};

std::string readOption(const option &into, const std::string &word)
{
    char *end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0') return "--" + std::string(into.name) + " takes a number, not '" + word + "'";
    if (into.real != nullptr) *into.real = value;
    if (into.whole != nullptr) {
        if (value != static_cast<int>(value)) return "--" + std::string(into.name) + " takes a whole number";
        *into.whole = static_cast<int>(value);
    }
    return "";
}

// The options' words read into their places, or the first problem.
std::string readOptions(std::istringstream &words, const std::vector<option> &options)
{
    std::string flag, value;
    while (words >> flag) {
        const option *found = nullptr;
        for (const option &one : options)
            if (flag == "--" + std::string(one.name)) found = &one;
        if (found == nullptr) return "no option " + flag + " here";
        if (!(words >> value)) return flag + " needs a value";
        std::string problem = readOption(*found, value);
        if (!problem.empty()) return problem;
    }
    return "";
}

patternLines makePattern(const std::string &command)
{
    std::istringstream words(command);
    std::string name;
    words >> name;
    std::string problem;
    if (name == "ring") {
        ringOptions o;
        problem = readOptions(words, {{"count", nullptr, &o.count},
                                      {"x", &o.x},
                                      {"y", &o.y},
                                      {"speed", &o.speed},
                                      {"angle", &o.angle},
                                      {"radius", &o.radius},
                                      {"size", nullptr, &o.size}});
        if (problem.empty()) return ringPattern(o);
    } else if (name == "fan") {
        fanOptions o;
        problem = readOptions(words, {{"count", nullptr, &o.count},
                                      {"x", &o.x},
                                      {"y", &o.y},
                                      {"at-x", &o.atX},
                                      {"at-y", &o.atY},
                                      {"spread", &o.spread},
                                      {"speed", &o.speed},
                                      {"size", nullptr, &o.size}});
        if (problem.empty()) return fanPattern(o);
    } else if (name == "wall") {
        wallOptions o;
        problem = readOptions(words, {{"from-x", &o.fromX},
                                      {"to-x", &o.toX},
                                      {"spacing", &o.spacing},
                                      {"y", &o.y},
                                      {"speed", &o.speed},
                                      {"gap-x", &o.gapX},
                                      {"gap-width", &o.gapWidth},
                                      {"size", nullptr, &o.size}});
        if (problem.empty()) return wallPattern(o);
    } else if (name == "stream") {
        streamOptions o;
        problem = readOptions(words, {{"x", &o.x},
                                      {"y", &o.y},
                                      {"angle", &o.angle},
                                      {"turn", &o.turn},
                                      {"speed", &o.speed},
                                      {"every", nullptr, &o.every},
                                      {"seconds", &o.seconds},
                                      {"size", nullptr, &o.size}});
        if (problem.empty()) return streamPattern(o);
    } else if (name == "spiral") {
        spiralOptions o;
        problem = readOptions(words, {{"x", &o.x},
                                      {"y", &o.y},
                                      {"arms", nullptr, &o.arms},
                                      {"angle", &o.angle},
                                      {"step", &o.step},
                                      {"speed", &o.speed},
                                      {"seconds", &o.seconds},
                                      {"size", nullptr, &o.size}});
        if (problem.empty()) return spiralPattern(o);
    } else {
        problem = "no pattern '" + name + "' (ring, fan, wall, stream, spiral)";
    }
    patternLines failed;
    failed.error = problem;
    return failed;
}

std::string reply;

} // namespace

// {"text": the lines, one a line} or {"error": what is wrong}; valid until the next call.
extern "C" const char *vornakPattern(const char *command)
{
    patternLines pattern = makePattern(command);
    reply = pattern.error.empty() ? "{\"text\":" + jsonText(patternText(pattern)) + "}"
                                  : "{\"error\":" + jsonText(pattern.error) + "}";
    return reply.c_str();
}
