// summaryReply.cpp: the summary vornak-check prints of the text, and its counts, for
// the author's page, which shows it under its editor: from the document's last check,
// under the file name the page gives (its stage's, whatever the document's URI).
#include <sstream>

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
    return {{"frames", summary.frames}, {"time", playTime(summary.frames - 1)}, {"bullets", summary.bullets},
            {"direct", summary.direct}, {"shotgunner", summary.shotgunner},     {"drifting", summary.drifting},
            {"errors", summary.errors}, {"warnings", summary.warnings},         {"line", text}};
}
