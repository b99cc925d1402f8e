// inlayHintsReply.cpp: the length, frames and time beside each wait, as the author's
// page shows them, for the lines in view.
#include "stageFeatures.h"

nlohmann::json inlayHintsReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding)
{
    const nlohmann::json &range = params.at("range");
    std::size_t first = range.at("start").at("line").get<std::size_t>() + 1;
    std::size_t last = range.at("end").at("line").get<std::size_t>() + 1;
    lineIndex lines(document.text);
    nlohmann::json hints = nlohmann::json::array();
    for (std::size_t at = document.timedFrom(first); at < document.timed.size(); ++at) {
        const timedLine &row = document.timed[at];
        if (row.line > last) break;
        if (row.kind != lineVerdict::waits) continue;
        std::string_view line = lines.line(row.line - 1);
        nlohmann::json end = {{"line", row.line - 1}, {"character", charactersOfBytes(line, line.size(), encoding)}};
        hints.push_back(
            {{"position", end}, {"label", unitsOfLine(row) + ", " + framesOfLine(row)}, {"paddingLeft", true}});
    }
    return hints;
}
