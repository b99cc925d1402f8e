// inlayHintsReply.cpp: the length, frames and time beside each wait, as the author's
// page shows them, for the lines of the range (those whose hint is on them).
#include <algorithm>

#include "protocolValues.h"
#include "stageFeatures.h"

nlohmann::json inlayHintsReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding)
{
    protocolLines shown = linesOfRange(memberAt(params, "range"));
    const lineIndex &lines = document.lines();
    std::size_t first = lines.gameLineOf(std::min(shown.first, lines.count() - 1));
    std::size_t last = lines.gameLineOf(shown.last);
    nlohmann::json hints = nlohmann::json::array();
    for (std::size_t at = document.timedFrom(first); at < document.timed.size(); ++at) {
        const timedLine &row = document.timed[at];
        if (row.line > last) break;
        if (row.kind != lineVerdict::waits) continue;
        textPlace end = lines.placeOf(lines.startOfGameLine(row.line) + lines.gameLine(row.line).size(), encoding);
        if (!shown.holds(end.line)) continue;
        hints.push_back({{"position", {{"line", end.line}, {"character", end.character}}},
                         {"label", unitsOfLine(row) + ", " + framesOfLine(row)},
                         {"paddingLeft", true}});
    }
    return hints;
}
