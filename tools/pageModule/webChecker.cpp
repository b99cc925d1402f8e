// webChecker.cpp: the stage checker's summary for the author's page, compiled to wasm.
// The page hands it the editor's bytes and gets back, as one JSON text, the summary
// vornak-check would print of them (the findings, colours and times come from the
// language server, webLanguageServer.cpp). It is the same library and the same
// reader as the game's, so the two never disagree.
#include <sstream>
#include <string>

#include "../../stageFormat/printing.h"
#include "../../stageFormat/stageCheck.h"
#include "jsonText.h"

namespace {

// The summary's counts, each kind's by its name, and its line as vornak-check prints it.
void addSummary(std::string &out, const std::string &file, const stageSummary &summary)
{
    std::ostringstream line;
    printSummary(line, file, summary, false);
    std::string text = line.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    out += "\"summary\":{\"frames\":" + std::to_string(summary.frames) + ",\"time\":\"" +
           clockText(summary.frames - 1) + "\",\"kinds\":{";
    for (std::size_t i = 0; i < spawnKinds.size(); ++i)
        out +=
            (i == 0 ? "" : ",") + jsonText(std::string(spawnKinds[i].name)) + ':' + std::to_string(summary.byKind[i]);
    out += "},\"drifting\":" + std::to_string(summary.drifting) + ",\"errors\":" + std::to_string(summary.errors) +
           ",\"warnings\":" + std::to_string(summary.warnings) + ",\"line\":" + jsonText(text) + '}';
}

std::string reply;

} // namespace

// The page's one call: the stage's bytes and its file name; the reply stays valid
// until the next call.
extern "C" const char *vornakCheck(const char *bytes, int length, const char *name)
{
    std::istringstream in(std::string(bytes, static_cast<std::size_t>(length)));
    stageReport report = checkStageStream(in, name);
    reply = "{";
    addSummary(reply, name, report.summary);
    reply += '}';
    return reply.c_str();
}
