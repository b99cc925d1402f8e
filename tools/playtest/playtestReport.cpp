// playtestReport.cpp: the playtest's words and its JSON.
#include "playtestReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "shell/run/moment.h"

namespace {

std::string skillWords(const playerSkill &skill)
{
    return "a player who reacts in " + std::to_string(skill.reaction) + " frames and looks " +
           std::to_string(skill.lookahead) + " ahead";
}

// The lines of a second that hit the most moves, most first, up to three.
std::vector<std::size_t> linesOf(const secondDifficulty &second)
{
    // Each pair holds the negated hit count, so the ascending sort puts the lines with the most
    // hits first, and lines with equal hits in line order. For example, hits {12: 5, 40: 9, 7: 5}
    // sort to 40, 7, 12.
    std::vector<std::pair<long long, std::size_t>> order;
    for (const auto &[line, hits] : second.lines) order.emplace_back(-hits, line);
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < order.size() && i < 3; ++i) lines.push_back(order[i].second);
    return lines;
}

std::string figures(const playtestResult &r)
{
    return "score " + std::to_string(r.score) + ", " + std::to_string(r.grazes) + " grazes, " +
           std::to_string(r.kills) + " kills";
}

// Writes the compiler diagnostic form "file:line:1: note: ...", so each note points at a line of
// the stage file, at column 1.
void noteLine(std::ostringstream &out, const playtestRun &run, std::size_t line, const std::string &what)
{
    out << run.file << ':' << line << ":1: note: " << what << '\n';
}

} // namespace

std::vector<std::pair<std::size_t, int>> hardestSeconds(const playtestResult &result)
{
    // Percents are negated so the ascending sort gives the hardest second first, with ties in time
    // order. Only seconds above 0% are entered, so fewer than three pairs, or none, can come back.
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t s = 0; s < result.seconds.size(); ++s)
        if (result.seconds[s].percent() > 0) order.emplace_back(-result.seconds[s].percent(), s);
    std::sort(order.begin(), order.end());
    std::vector<std::pair<std::size_t, int>> hardest;
    // Negating again gives back the positive percent.
    for (std::size_t i = 0; i < order.size() && i < 3; ++i) hardest.emplace_back(order[i].second, -order[i].first);
    return hardest;
}

std::string difficultyStrip(const playtestResult &result, std::size_t first, std::size_t count)
{
    // Level 0 is used only for 0%. Any percent from 1 to 100 maps to 1 + (percent - 1) * 8 / 100.
    // So 1 to 13 gives "▁", 50 gives 1 + 392 / 100 = 4 ("▄"), and 100 gives 1 + 7 = 8 ("█").
    static const char *const levels[] = {".", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
    std::string strip;
    // The strip stops at the last second the result holds, even when `count` reaches further.
    for (std::size_t s = first; s < result.seconds.size() && s < first + count; ++s) {
        int percent = result.seconds[s].percent();
        strip += levels[percent == 0 ? 0 : 1 + (percent - 1) * 8 / 100];
    }
    return strip;
}

std::string verdictText(const playtestRun &run)
{
    const playtestResult &r = run.result;
    std::ostringstream out;
    // The three verdicts are checked in order: cleared, then stopped, and otherwise hit, which
    // reports the frame in which the last kept route was hit.
    if (r.cleared)
        out << run.file << ": cleared by " << skillWords(run.skill) << " in " << preciseClockText(r.frames) << ": "
            << figures(r) << '\n';
    else if (r.stopped)
        out << run.file << ": stopped at " << preciseClockText(r.frames) << ", before the end: " << figures(r)
            << " so far\n";
    else
        out << run.file << ": not cleared by " << skillWords(run.skill) << ": every route is hit at "
            << preciseClockText(r.hitFrame) << '\n';
    // Each line in hitBy gets a note of its own.
    for (std::size_t line : r.hitBy) noteLine(out, run, line, "its bullets hit the last routes kept");
    out << run.file << ": the route: " << run.replay << " (" << preciseClockText(r.frames) << ")\n";
    out << run.file << ": difficulty of each second, the share of the moves tried that are hit (. none, █ all):\n";
    // Rows of 60 seconds each. A row is labelled with the clock of its first second, whose frame
    // is the second's index times framesPerSecond.
    for (std::size_t s = 0; s < r.seconds.size(); s += 60)
        out << "  " << clockText(static_cast<long long>(s) * framesPerSecond) << " " << difficultyStrip(r, s, 60)
            << '\n';
    for (const auto &[second, percent] : hardestSeconds(r)) {
        std::string what = "hard at " + clockText(static_cast<long long>(second) * framesPerSecond) + ": " +
                           std::to_string(percent) + "% of the moves tried are hit";
        std::vector<std::size_t> lines = linesOf(r.seconds[second]);
        // A hard second with no lines to blame is still reported, as a plain line without a file
        // line number.
        if (lines.empty()) out << run.file << ": " << what << '\n';
        for (std::size_t line : lines) noteLine(out, run, line, what);
    }
    return out.str();
}

std::string playtestJson(const playtestRun &run)
{
    const playtestResult &r = run.result;
    nlohmann::json seconds = nlohmann::json::array(), hardest = nlohmann::json::array();
    for (const secondDifficulty &second : r.seconds) seconds.push_back(second.percent());
    for (const auto &[second, percent] : hardestSeconds(r))
        hardest.push_back({{"second", second},
                           {"time", clockText(static_cast<long long>(second) * framesPerSecond)},
                           {"difficulty", percent},
                           {"lines", linesOf(r.seconds[second])}});
    // "hit" starts as null. It is filled only when hitFrame is 0 or more, and its default is -1.
    nlohmann::json out = {
        {"file", run.file},
        {"stage", run.stage},
        {"reaction", run.skill.reaction},
        {"lookahead", run.skill.lookahead},
        {"routes", run.skill.routes},
        {"cleared", r.cleared},
        {"stopped", r.stopped},
        {"frames", r.frames},
        {"time", preciseClockText(r.frames)},
        {"score", r.score},
        {"grazes", r.grazes},
        {"kills", r.kills},
        {"hit", nullptr},
        {"replay", run.replay},
        {"seconds", seconds},
        {"hardest", hardest},
    };
    if (r.hitFrame >= 0)
        out["hit"] = {{"frame", r.hitFrame}, {"time", preciseClockText(r.hitFrame)}, {"lines", r.hitBy}};
    // Indent of 2 with non-ASCII text left as it is. Invalid UTF-8 in any string is replaced
    // instead of making nlohmann throw.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

replay routeReplay(const playtestRun &run)
{
    replay route;
    route.stage = run.stage;
    route.stageSha = run.sha;
    route.score = run.result.score;
    route.frames = run.result.frames;
    route.keys = run.result.keys;
    // The replay records the build's version along with the stage's SHA, score, frames and keys.
    route.version = VORNAK_VERSION;
    return route;
}
