// playFromLine.cpp: "play from here". A lens stands over the first timed line of each
// passage (after a comment or an empty line); its command carries the stage's path
// and the line, and the client runs the game from there: the server starts nothing.
// The playtester's lens, when there is one, comes first.
#include "stageFeatures.h"

nlohmann::json playCommand(const stageDocument &document, const timedLine &row)
{
    return {{"title", "\u25B6 Play from line " + std::to_string(row.line) + ", " + framesOfLine(row)},
            {"command", playFromLineCommand},
            {"arguments", {document.file, row.line}}};
}

nlohmann::json codeLensReply(const stageDocument &document, positionEncoding encoding)
{
    nlohmann::json lenses = nlohmann::json::array();
    nlohmann::json verdict = playtestLens(document);
    if (!verdict.is_null()) lenses.push_back(std::move(verdict));
    const lineIndex &lines = document.lines();
    for (std::size_t at = 0; at < document.timed.size(); ++at) {
        const timedLine &row = document.timed[at];
        if (at > 0 && document.timed[at - 1].line + 1 == row.line) continue;
        std::size_t start = lines.startOfGameLine(row.line);
        lenses.push_back(
            {{"range", textRange(lines, start, start, encoding)}, {"command", playCommand(document, row)}});
    }
    return lenses;
}
