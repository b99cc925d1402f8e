// playtestLens.cpp: the playtester's verdict as the editor shows it: a lens on the
// first line that plays the route, and a finding of information on each line it names
// (the three hardest moments, and the lines whose bullets hit every route).
#include "stageFeatures.h"

namespace {

// The most findings of each kind: the three hardest moments the playtester reports,
// and as many of the lines most to blame for the hit.
constexpr std::size_t mostMarksOfAKind = 3;

nlohmann::json lensAtTop(nlohmann::json command)
{
    nlohmann::json top = {{"line", 0}, {"character", 0}};
    return {{"range", {{"start", top}, {"end", top}}}, {"command", std::move(command)}};
}

std::string verdictTitle(const playtestVerdict &verdict)
{
    if (verdict.cleared)
        return "cleared by a player who reacts in " + std::to_string(verdict.reaction) + " frames: watch the route";
    return "not cleared: every route is hit at " + verdict.hitTime;
}

// A finding over the whole of one of the game's lines; none past the text's end.
void addMark(nlohmann::json &marks, const lineIndex &lines, std::size_t gameLine, const char *code, std::string message,
             positionEncoding encoding)
{
    if (lines.firstLineOfGame(gameLine) >= lines.count()) return;
    std::size_t start = lines.startOfGameLine(gameLine);
    marks.push_back({{"range", textRange(lines, start, start + lines.gameLine(gameLine).size(), encoding)},
                     {"severity", 3},
                     {"code", code},
                     {"source", "vornak-playtest"},
                     {"message", std::move(message)}});
}

} // namespace

nlohmann::json playtestLens(const stageDocument &document)
{
    const documentPlaytest &playtest = document.playtest;
    // No command to run: the lens only says that a verdict is on its way.
    if (playtest.running != 0 || playtest.waiting) return lensAtTop({{"title", "playtesting\u2026"}, {"command", ""}});
    if (!playtest.verdict) return nullptr;
    return lensAtTop({{"title", verdictTitle(*playtest.verdict)},
                      {"command", watchRouteCommand},
                      {"arguments", {playtest.replay.path(), document.file}}});
}

void addPlaytestMarks(nlohmann::json &marks, const stageDocument &document, const lineIndex &lines,
                      positionEncoding encoding)
{
    const documentPlaytest &playtest = document.playtest;
    if (!playtest.marked || !playtest.verdict) return;
    const playtestVerdict &verdict = *playtest.verdict;
    for (std::size_t at = 0; at < std::min(verdict.hardest.size(), mostMarksOfAKind); ++at) {
        const playtestMoment &moment = verdict.hardest[at];
        addMark(marks, lines, moment.line, playtestHard,
                "hard at " + moment.time + ": " + std::to_string(moment.difficulty) +
                    "% of the moves a player can make here are hit (playtest)",
                encoding);
    }
    for (std::size_t at = 0; at < std::min(verdict.hitLines.size(), mostMarksOfAKind); ++at)
        addMark(marks, lines, verdict.hitLines[at], playtestHit,
                "every route is hit at " + verdict.hitTime + ", by bullets of this line (playtest)", encoding);
}
