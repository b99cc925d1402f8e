// summaryReply.cpp: the summary vornak-check prints of the text, and its counts, for
// the author's page, which shows it under its editor: from the document's last check,
// under the file name the page gives (its stage's, whatever the document's URI).
#include <sstream>

#include "../../stageFormat/clock.h"
#include "../../stageFormat/printing.h"
#include "protocolValues.h"
#include "stageFeatures.h"

nlohmann::json summaryReply(const stageDocument &document, const nlohmann::json &params)
{
    const stageSummary &summary = document.summary;
    std::ostringstream line;
    printSummary(line, params.contains("name") ? stringAt(params, "name") : document.file, summary, false);
    std::string text = line.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    nlohmann::json kinds = nlohmann::json::object();
    for (std::size_t i = 0; i < spawnKinds.size(); ++i) kinds[std::string(spawnKinds[i].name)] = summary.byKind[i];
    return {{"frames", summary.frames},
            {"time", clockText(summary.frames - 1)},
            {"kinds", std::move(kinds)},
            {"drifting", summary.drifting},
            {"errors", summary.errors},
            {"warnings", summary.warnings},
            {"line", text}};
}
