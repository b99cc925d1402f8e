// stageCheck.cpp: checking a whole stage file, line by line as the game reads it,
// with its length in play and its spawns by kind.
#include "stageCheck.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "headers/rules.h"
#include "lineChecks.h"
#include "pairCheck.h"
#include "stageFormat/stageLine.h"
#include "stageWalk.h"

namespace {

bool isSilenced(const silencedChecks &silenced, const diagnostic &found)
{
    return found.level != severity::error && std::find(silenced.begin(), silenced.end(), found.id) != silenced.end();
}

void count(stageSummary &summary, const lineVerdict &verdict)
{
    if (verdict.kind != lineVerdict::spawnsBullet && verdict.kind != lineVerdict::spawnsEnemy) return;
    const spawnKind *kind = kindOfType(verdict.type);
    if (kind == nullptr)
        ++summary.drifting;
    else
        ++summary.byKind[static_cast<std::size_t>(kind - spawnKinds.data())];
}

} // namespace

int stageSummary::of(std::string_view type) const
{
    const spawnKind *kind = kindOfType(type);
    return kind == nullptr ? 0 : byKind[static_cast<std::size_t>(kind - spawnKinds.data())];
}

int stageSummary::spawns() const
{
    int all = drifting;
    for (int one : byKind) all += one;
    return all;
}

// Keeps the findings of one line that are not silenced, counted and named by file,
// up to the most to keep.
void stageWalk::keep(std::vector<diagnostic> &these)
{
    for (diagnostic &one : these) {
        if (isSilenced(silenced, one)) continue;
        found.summary.errors += one.level == severity::error;
        found.summary.warnings += one.level == severity::warning;
        if (found.diagnostics.size() >= keepAtMost) {
            ++found.leftOut;
            continue;
        }
        one.file = file;
        found.diagnostics.push_back(std::move(one));
    }
    these.clear();
}

void stageWalk::see(std::string_view line, const std::function<void(const timelineRow &)> &onRow)
{
    stageSummary &summary = found.summary;
    ++number;
    const lineVerdict verdict = checkLine(line, number, lineFindings, kept);
    const lineContext at{line, number, lineFindings, kept};
    if (verdict.units > 0) pairs.see(at, verdict, summary.units);
    passages.see(at, verdict, std::any_of(lineFindings.begin(), lineFindings.end(), [](const diagnostic &d) {
                     return d.id == "wait-slip";
                 }));
    keep(lineFindings);
    count(summary, verdict);
    if (verdict.units == 0) return;
    if (onRow) {
        timelineRow row{number, verdict, frameOfUnit(summary.units + 1), frameOfUnit(summary.units + verdict.units),
                        false};
        row.sameFrameAsPrevious = row.firstFrame == previousLastFrame;
        previousLastFrame = row.lastFrame;
        onRow(row);
    }
    summary.units += verdict.units;
}

stageReport stageWalk::finish()
{
    stageSummary &summary = found.summary;
    summary.frames = summary.units > 0 ? frameOfUnit(summary.units) + 1 : 0;
    if (summary.spawns() == 0) {
        lineFindings.push_back({severity::warning,
                                "empty-stage",
                                file,
                                1,
                                1,
                                "the stage spawns nothing: no enemy or bullet will ever come",
                                "",
                                {}});
        keep(lineFindings);
    }
    return std::move(found);
}

bool stageWalk::goesOnAs(const stageWalk &before, std::size_t beforeKept, std::size_t restKept,
                         std::size_t leftOutAtEnd) const
{
    std::size_t kept = found.diagnostics.size();
    bool keepsTheRest = kept == beforeKept || (leftOutAtEnd == 0 && kept + restKept <= keepAtMost);
    // A stage that spawns nothing has a finding at its end that the rest would not say.
    return number == before.number && found.summary.units == before.found.summary.units &&
           previousLastFrame == before.previousLastFrame && pairs == before.pairs && passages == before.passages &&
           keepsTheRest && found.summary.spawns() > 0 && before.found.summary.spawns() > 0;
}

void stageWalk::countAlso(const stageWalk &then, const stageWalk &now)
{
    stageSummary &summary = found.summary;
    const stageSummary &from = then.found.summary, &to = now.found.summary;
    for (std::size_t kind = 0; kind < summary.byKind.size(); ++kind)
        summary.byKind[kind] += to.byKind[kind] - from.byKind[kind];
    summary.drifting += to.drifting - from.drifting;
    summary.errors += to.errors - from.errors;
    summary.warnings += to.warnings - from.warnings;
    found.leftOut += now.found.leftOut - then.found.leftOut;
}

stageReport stageWalk::finishAs(const stageWalk &before, const stageReport &beforeEnd, std::vector<diagnostic> rest)
{
    stageWalk end = before;
    end.found.summary = beforeEnd.summary;
    end.found.leftOut = beforeEnd.leftOut;
    end.countAlso(before, *this);
    found.summary = end.found.summary;
    found.leftOut = end.found.leftOut;
    for (diagnostic &one : rest) found.diagnostics.push_back(std::move(one));
    return std::move(found);
}

stageReport checkStageStream(std::istream &in, const std::string &file, const silencedChecks &silenced,
                             const std::function<void(const timelineRow &)> &onRow, sourceKept kept,
                             std::size_t keepAtMost)
{
    stageWalk walk(file, silenced, keepAtMost, kept);
    for (std::string line; nextStageLine(in, line);) walk.see(line, onRow);
    return walk.finish();
}

stageReport checkStageFile(const std::filesystem::path &path, const silencedChecks &silenced,
                           const std::function<void(const timelineRow &)> &onRow, sourceKept kept,
                           std::size_t keepAtMost)
{
    // Only a regular file, as the game reads it: a pipe would never end.
    std::error_code error;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        stageReport report;
        report.readable = false;
        return report;
    }
    return checkStageStream(file, path.string(), silenced, onRow, kept, keepAtMost);
}
