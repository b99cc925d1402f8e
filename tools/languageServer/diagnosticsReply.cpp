// diagnosticsReply.cpp: the checker's findings as the editor marks them. A finding
// has a byte column on a line of the game's; its mark runs to the end of the field it
// points into (or over the text its "did you mean" would replace), on the editor's
// lines. Only the first findings of a document go out, and one more that says how
// many did not: an editor slows to a crawl under tens of thousands.
#include "serverBounds.h"
#include "stageFeatures.h"

namespace {

int severityNumber(severity level) { return level == severity::error ? 1 : level == severity::warning ? 2 : 3; }

// Where a finding's mark ends, as a byte of its line.
std::size_t markEnd(const diagnostic &found, std::size_t start)
{
    std::string_view line = found.source;
    if (!found.fix.text.empty()) return found.fix.offset + found.fix.length;
    // The text that the editor shows as a line of its own.
    if (found.id == loneCarriageReturn) return std::min(line.find('\r', start), line.size());
    std::size_t slash = line.find('/', start + 1);
    return slash == std::string_view::npos ? line.size() : slash;
}

nlohmann::json leftOutFinding(const stageDocument &document, const lineIndex &lines, positionEncoding encoding)
{
    nlohmann::json mark = protocolDiagnostic(document.diagnostics[mostPublished], lines, encoding);
    mark["severity"] = severityNumber(severity::note);
    mark["code"] = moreFindings;
    mark["message"] = std::to_string(document.leftOut) + " more findings from here on are not shown: vornak-check " +
                      "shows the first " + std::to_string(mostPublished) + " of a file";
    return mark;
}

} // namespace

nlohmann::json protocolRange(std::size_t line, std::string_view text, std::size_t startByte, std::size_t endByte,
                             positionEncoding encoding)
{
    auto at = [&](std::size_t byte) {
        return nlohmann::json{{"line", line}, {"character", charactersOfBytes(text, byte, encoding)}};
    };
    return {{"start", at(startByte)}, {"end", at(endByte)}};
}

nlohmann::json textRange(const lineIndex &lines, std::size_t startByte, std::size_t endByte, positionEncoding encoding)
{
    auto at = [&](std::size_t byte) {
        textPlace place = lines.placeOf(byte, encoding);
        return nlohmann::json{{"line", place.line}, {"character", place.character}};
    };
    return {{"start", at(startByte)}, {"end", at(endByte)}};
}

nlohmann::json protocolDiagnostic(const diagnostic &found, const lineIndex &lines, positionEncoding encoding)
{
    std::size_t length = found.source.size();
    std::size_t start = std::min(found.column > 0 ? found.column - 1 : 0, length);
    std::size_t end = std::min(std::max(start, markEnd(found, start)), length);
    std::size_t lineStart = lines.startOfGameLine(found.line > 0 ? found.line : 1);
    return {{"range", textRange(lines, lineStart + start, lineStart + end, encoding)},
            {"severity", severityNumber(found.level)},
            {"code", found.id},
            {"source", "vornak-check"},
            {"message", found.message}};
}

nlohmann::json publishedDiagnostics(const stageDocument &document, const lineIndex &lines, positionEncoding encoding)
{
    nlohmann::json marks = nlohmann::json::array();
    std::size_t shown = std::min(document.diagnostics.size(), mostPublished);
    for (std::size_t at = 0; at < shown; ++at)
        marks.push_back(protocolDiagnostic(document.diagnostics[at], lines, encoding));
    if (document.leftOut > 0) marks.push_back(leftOutFinding(document, lines, encoding));
    addPlaytestMarks(marks, document, lines, encoding);
    return {{"uri", document.uri}, {"version", document.version}, {"diagnostics", std::move(marks)}};
}
