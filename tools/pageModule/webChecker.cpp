// webChecker.cpp: the stage checker for the author's page, compiled to wasm on its
// own. The page hands it the editor's bytes and gets back, as one JSON text, what
// vornak-check would say of them: the diagnostics, the summary and the timeline. It
// is the same library and the same reader as the game's, so the two never disagree.
#include <cstdio>
#include <sstream>
#include <string>

#include "../../headers/rules.h"
#include "../../stageFormat/printing.h"
#include "../../stageFormat/stageCheck.h"
#include "jsonText.h"

namespace {

const char *levelName(severity level)
{
    return level == severity::error ? "error" : level == severity::warning ? "warning" : "note";
}

void addDiagnostics(std::string &out, const std::vector<diagnostic> &found)
{
    out += "\"diagnostics\":[";
    for (std::size_t i = 0; i < found.size(); ++i) {
        const diagnostic &one = found[i];
        if (i > 0) out += ',';
        out += "{\"line\":" + std::to_string(one.line) + ",\"column\":" + std::to_string(one.column) + ",\"kind\":\"" +
               levelName(one.level) + "\",\"id\":" + jsonText(one.id) + ",\"message\":" + jsonText(one.message) + '}';
    }
    out += ']';
}

// The summary's counts, and its line as vornak-check prints it.
void addSummary(std::string &out, const std::string &file, const stageSummary &summary)
{
    std::ostringstream line;
    printSummary(line, file, summary, false);
    std::string text = line.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    out += ",\"summary\":{\"frames\":" + std::to_string(summary.frames) + ",\"time\":\"" +
           playTime(summary.frames - 1) + "\",\"bullets\":" + std::to_string(summary.bullets) +
           ",\"direct\":" + std::to_string(summary.direct) + ",\"shotgunner\":" + std::to_string(summary.shotgunner) +
           ",\"drifting\":" + std::to_string(summary.drifting) + ",\"errors\":" + std::to_string(summary.errors) +
           ",\"warnings\":" + std::to_string(summary.warnings) + ",\"line\":" + jsonText(text) + '}';
}

// What a timed line does, as the editor colours it: "wait", "Bullet", the enemy's
// type, or "nothing".
std::string doing(const lineVerdict &verdict)
{
    switch (verdict.kind) {
    case lineVerdict::waits:
        return "wait";
    case lineVerdict::spawnsBullet:
        return std::string(bulletType);
    case lineVerdict::spawnsEnemy:
        return verdict.type;
    default:
        return "nothing";
    }
}

// A timed line: [line, first frame, last frame, what it does, its units].
std::string timelineEntry(const timelineRow &row)
{
    return '[' + std::to_string(row.line) + ',' + std::to_string(row.firstFrame) + ',' + std::to_string(row.lastFrame) +
           ',' + jsonText(doing(row.verdict)) + ',' + std::to_string(row.verdict.units) + ']';
}

std::string reply;

} // namespace

// The page's one call: the stage's bytes and its file name; the reply stays valid
// until the next call.
extern "C" const char *vornakCheck(const char *bytes, int length, const char *name)
{
    std::istringstream in(std::string(bytes, static_cast<std::size_t>(length)));
    std::string timeline;
    auto onRow = [&](const timelineRow &row) {
        if (!timeline.empty()) timeline += ',';
        timeline += timelineEntry(row);
    };
    stageReport report = checkStageStream(in, name, {}, onRow);
    reply = "{";
    addDiagnostics(reply, report.diagnostics);
    addSummary(reply, name, report.summary);
    reply += ",\"timeline\":[" + timeline + "]}";
    return reply.c_str();
}
