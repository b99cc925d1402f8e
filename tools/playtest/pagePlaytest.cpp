// pagePlaytest.cpp: the playtest as the author's page runs it, compiled to wasm for the
// page's worker (web/author/playtestWorker.js). The editor's text is written as a file
// into the module's own memory, so that the game's reader reads it as vornak-playtest
// reads a stage, and it is played in the same order of start-up as there, on the same
// code. The worker cannot hear of a stop while a call runs, so the play goes a slice
// of time at a time and the stop is asked between two changes.
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "playtestStart.h"
#include "stageFormat/clock.h"
#include "shell/run/stageFile.h"

namespace fs = std::filesystem;

namespace {

// The module plays one stage: the worker loads a new one for each playtest, so that
// nothing of a play before is left in the game's state.
bool started = false;
stageTimeline timeline;
playtestRun run;
std::unique_ptr<playtester> play;
std::string reply;

// The stage's text as a file of its folder, read from that folder, so that the report
// names it as vornak-playtest names a file given by its name alone.
std::string writeStage(const std::string &name, const char *bytes, int length)
{
    std::error_code error;
    fs::create_directories("/stage", error);
    fs::current_path("/stage", error);
    if (error) return "the playtester has no folder for the stage: " + error.message();
    std::ofstream out(name, std::ios::binary);
    out.write(bytes, length);
    out.close();
    if (!out) return "the playtester could not write " + name;
    return "";
}

std::string startPlay(const std::string &name, const char *bytes, int length, playerSkill skill)
{
    if (started) return "the playtester plays one stage: load it again for another";
    started = true;
    if (name.empty() || name.find('/') != std::string::npos) return "'" + name + "' cannot be a stage's file name";
    std::string problem = writeStage(name, bytes, length);
    if (!problem.empty()) return problem;
    run.skill = skill;
    problem = startPlaytest(name, "its findings in the editor say why", timeline, run);
    if (!problem.empty()) return problem;
    play = std::make_unique<playtester>(timeline, skill, 1);
    return "";
}

// The line a second points the editor to: the one whose bullets hit the most moves
// tried in it, else the last one read before its end (the first of all before any).
std::size_t lineOfSecond(const secondDifficulty &second, long long end)
{
    std::size_t line = 0;
    long long most = 0;
    for (const auto &[l, hits] : second.lines)
        if (hits > most) {
            line = l;
            most = hits;
        }
    if (line != 0) return line;
    for (const spawnRow &row : timeline.spawns) {
        if (row.frame >= end && line != 0) break;
        line = row.line;
    }
    return line;
}

// Each second's line and its time on the stage's clock, which the page shows.
nlohmann::json secondsOf(const playtestResult &result)
{
    nlohmann::json seconds = nlohmann::json::array();
    for (std::size_t s = 0; s < result.seconds.size(); ++s) {
        const long long start = static_cast<long long>(s) * framesPerSecond;
        seconds.push_back(
            {{"line", lineOfSecond(result.seconds[s], start + framesPerSecond)}, {"time", clockText(start)}});
    }
    return seconds;
}

std::string progressJson()
{
    searchProgress p = play->progress();
    return nlohmann::json{{"frame", p.frame},           {"lastFrame", p.lastFrame},           {"routes", p.routes},
                          {"time", clockText(p.frame)}, {"lastTime", clockText(p.lastFrame)}, {"ended", play->ended()}}
        .dump();
}

} // namespace

// The page's calls. Each reply stays valid until the next call.
extern "C" {

// Starts the play of the stage NAME holding the bytes given, as a player of the skill
// given: "" once started, else the one-line problem that stops it before its start.
EMSCRIPTEN_KEEPALIVE const char *vornakPlaytestStart(const char *name, const char *bytes, int length, int reaction,
                                                     int lookahead, int routes)
{
    reply = startPlay(name, bytes, length, {reaction, lookahead, routes});
    return reply.c_str();
}

// Plays changes for about `milliseconds` (one at least), or ends the play at once when
// `stop` is set; how far it has come, as JSON: frame, lastFrame, routes, their times
// on the stage's clock and ended.
EMSCRIPTEN_KEEPALIVE const char *vornakPlaytestStep(double milliseconds, int stop)
{
    if (!play) return "";
    double until = emscripten_get_now() + milliseconds;
    if (stop != 0) play->stop();
    while (!play->ended()) {
        play->next();
        if (emscripten_get_now() >= until) break;
    }
    reply = progressJson();
    return reply.c_str();
}

// Once ended: the report as vornak-playtest --json writes it, its verdict's first line,
// the route as a replay and each second's line and time, as JSON.
EMSCRIPTEN_KEEPALIVE const char *vornakPlaytestResult()
{
    if (!play || !play->ended()) return "";
    run.result = play->result();
    std::string verdict = verdictText(run);
    reply = nlohmann::json{{"report", playtestJson(run)},
                           {"verdict", verdict.substr(0, verdict.find('\n'))},
                           {"replay", replayText(routeReplay(run))},
                           {"seconds", secondsOf(run.result)}}
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    removeStageFileCopies();
    return reply.c_str();
}
}
