// codeActionsReply.cpp: the checker's "did you mean" as quick fixes (the text it
// means, put in place of the slip), and "play from here" for the line. The fixes are
// the checker's of each line in the range, read again: a document keeps only its
// first findings.
#include "protocolValues.h"
#include "serverBounds.h"
#include "stageFeatures.h"

namespace {

nlohmann::json quickFix(const stageDocument &document, const diagnostic &found, const lineIndex &lines,
                        positionEncoding encoding)
{
    const suggestedFix &fix = found.fix;
    std::size_t start = lines.startOfGameLine(found.line) + fix.offset;
    nlohmann::json edit = {{"range", textRange(lines, start, start + fix.length, encoding)}, {"newText", fix.text}};
    return {{"title", "Write " + fix.text},
            {"kind", "quickfix"},
            {"isPreferred", true},
            {"diagnostics", {protocolDiagnostic(found, lines, encoding)}},
            {"edit", {{"changes", {{document.uri, {edit}}}}}}};
}

// The quick fixes of the game's lines from `first` to `last`, at most mostPublished.
void addQuickFixes(nlohmann::json &actions, const stageDocument &document, const lineIndex &lines, std::size_t first,
                   std::size_t last, positionEncoding encoding)
{
    std::vector<diagnostic> found;
    for (std::size_t number = first; number <= last && actions.size() < mostPublished; ++number) {
        found.clear();
        checkLine(lines.gameLine(number), number, found);
        for (const diagnostic &one : found)
            if (!one.fix.text.empty() && actions.size() < mostPublished)
                actions.push_back(quickFix(document, one, lines, encoding));
    }
}

} // namespace

nlohmann::json codeActionsReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding)
{
    const nlohmann::json &range = memberAt(params, "range");
    const lineIndex &lines = document.lines();
    std::size_t first = lines.gameLineOf(placeAt(range, "start").line);
    std::size_t last = std::min(lines.gameLineOf(placeAt(range, "end").line), lines.gameLineOf(lines.count() - 1));
    nlohmann::json actions = nlohmann::json::array();
    addQuickFixes(actions, document, lines, first, last, encoding);
    std::size_t at = document.timedFrom(first);
    if (at < document.timed.size() && document.timed[at].line == first) {
        nlohmann::json command = playCommand(document, document.timed[at]);
        actions.push_back({{"title", command["title"]}, {"command", command}});
    }
    return actions;
}
