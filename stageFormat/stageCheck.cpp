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

namespace {

// Errors are never silenced: only a finding below error level whose id is in the list is dropped.
bool isSilenced(const silencedChecks &silenced, const diagnostic &found)
{
    return found.level != severity::error && std::find(silenced.begin(), silenced.end(), found.id) != silenced.end();
}

void count(stageSummary &summary, const lineVerdict &verdict)
{
    // Only lines that spawn are counted. A type with no entry in spawnKinds counts as drifting,
    // and any other type counts at its index in spawnKinds, which is also the order of byKind.
    if (verdict.kind != lineVerdict::spawnsBullet && verdict.kind != lineVerdict::spawnsEnemy) return;
    const spawnKind *kind = kindOfType(verdict.type);
    if (kind == nullptr)
        ++summary.drifting;
    else
        ++summary.byKind[static_cast<std::size_t>(kind - spawnKinds.data())];
}

// Keeps the findings of one line that are not silenced, counted and named by file,
// up to the most to keep.
void keep(stageReport &report, std::vector<diagnostic> &found, const std::string &file, const silencedChecks &silenced,
          std::size_t keepAtMost)
{
    if (found.empty()) return;
    // A silenced finding counts nowhere. Any other finding is counted in the summary even past
    // keepAtMost, so the totals stay whole while leftOut records what was dropped.
    for (diagnostic &one : found) {
        if (isSilenced(silenced, one)) continue;
        report.summary.errors += one.level == severity::error;
        report.summary.warnings += one.level == severity::warning;
        if (report.diagnostics.size() >= keepAtMost) {
            ++report.leftOut;
            continue;
        }
        // checkLine leaves the file empty, so it is filled in here, only for findings that are
        // kept.
        one.file = file;
        report.diagnostics.push_back(std::move(one));
    }
    // Clearing lets the next line reuse the vector and start with no findings.
    found.clear();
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

stageReport checkStageStream(std::istream &in, const std::string &file, const silencedChecks &silenced,
                             const std::function<void(const timelineRow &)> &onRow, sourceKept kept,
                             std::size_t keepAtMost)
{
    stageReport report;
    stageSummary &summary = report.summary;
    std::vector<diagnostic> found;
    std::string line;
    // Frames start at 0, so -1 keeps the first timed row from ever being marked as sharing a
    // frame.
    long long previousLastFrame = -1;
    pairWatch pairs;
    passageWatch passages;
    for (std::size_t number = 1; nextStageLine(in, line); ++number) {
        const lineVerdict verdict = checkLine(line, number, found, kept);
        const lineContext at{line, number, found, kept};
        // The pairs see summary.units before this line's units are added, that is, the units that
        // come before the line.
        if (verdict.units > 0) pairs.see(at, verdict, summary.units);
        passages.see(at, verdict,
                     std::any_of(found.begin(), found.end(), [](const diagnostic &d) { return d.id == "wait-slip"; }));
        keep(report, found, file, silenced, keepAtMost);
        count(summary, verdict);
        if (verdict.units == 0) continue;
        if (onRow) {
            // With 3 units read so far and a line of 4, the line holds units 4 to 7, so it runs
            // from frame (4-1)/2=1 to frame (7-1)/2=3.
            timelineRow row{number, verdict, frameOfUnit(summary.units + 1), frameOfUnit(summary.units + verdict.units),
                            false};
            row.sameFrameAsPrevious = row.firstFrame == previousLastFrame;
            previousLastFrame = row.lastFrame;
            onRow(row);
        }
        // The units are added only after the row is built, because its frames count from the units
        // that came before.
        summary.units += verdict.units;
    }
    // With 7 units the last one is read in frame 3, which gives 4 frames; a stage with no units
    // gives 0.
    summary.frames = summary.units > 0 ? frameOfUnit(summary.units) + 1 : 0;
    if (summary.spawns() == 0) {
        found.push_back({severity::warning,
                         "empty-stage",
                         file,
                         1,
                         1,
                         "the stage spawns nothing: no enemy or bullet will ever come",
                         "",
                         {}});
        keep(report, found, file, silenced, keepAtMost);
    }
    return report;
}

stageReport checkStageFile(const std::filesystem::path &path, const silencedChecks &silenced,
                           const std::function<void(const timelineRow &)> &onRow, sourceKept kept,
                           std::size_t keepAtMost)
{
    // Only a regular file, as the game reads it: a pipe would never end.
    std::error_code error;
    std::ifstream file;
    // The error_code overload of is_regular_file does not throw, and when it fails the file stays
    // closed. Binary mode keeps any carriage return for nextStageLine to judge.
    if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        stageReport report;
        report.readable = false;
        return report;
    }
    return checkStageStream(file, path.string(), silenced, onRow, kept, keepAtMost);
}
