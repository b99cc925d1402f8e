// diagnosticsReply.cpp: the checker's findings as the editor marks them. A finding
// has a byte column; its mark runs to the end of the field it points into (or over
// the text its "did you mean" would replace).
#include "stageFeatures.h"

namespace {

int severityNumber(severity level) { return level == severity::error ? 1 : level == severity::warning ? 2 : 3; }

std::size_t fieldEnd(std::string_view line, std::size_t start)
{
    std::size_t slash = line.find('/', start + 1);
    return slash == std::string_view::npos ? line.size() : slash;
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

nlohmann::json protocolDiagnostic(const diagnostic &found, positionEncoding encoding)
{
    std::string_view line = found.source;
    std::size_t start = std::min(found.column > 0 ? found.column - 1 : 0, line.size());
    std::size_t end = found.fix.text.empty() ? fieldEnd(line, start) : found.fix.offset + found.fix.length;
    return {{"range", protocolRange(found.line > 0 ? found.line - 1 : 0, line, start, std::max(start, end), encoding)},
            {"severity", severityNumber(found.level)},
            {"code", found.id},
            {"source", "vornak-check"},
            {"message", found.message}};
}

nlohmann::json publishedDiagnostics(const stageDocument &document, positionEncoding encoding)
{
    nlohmann::json marks = nlohmann::json::array();
    for (const diagnostic &found : document.diagnostics) marks.push_back(protocolDiagnostic(found, encoding));
    return {{"uri", document.uri}, {"version", document.version}, {"diagnostics", std::move(marks)}};
}
