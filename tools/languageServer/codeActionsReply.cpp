// codeActionsReply.cpp: the checker's "did you mean" as quick fixes (the text it
// means, put in place of the slip), and "play from here" for the line.
#include "stageFeatures.h"

namespace {

nlohmann::json quickFix(const stageDocument &document, const diagnostic &found, positionEncoding encoding)
{
    const suggestedFix &fix = found.fix;
    nlohmann::json edit = {
        {"range", protocolRange(found.line - 1, found.source, fix.offset, fix.offset + fix.length, encoding)},
        {"newText", fix.text}};
    return {{"title", "Write " + fix.text},
            {"kind", "quickfix"},
            {"isPreferred", true},
            {"diagnostics", {protocolDiagnostic(found, encoding)}},
            {"edit", {{"changes", {{document.uri, {edit}}}}}}};
}

} // namespace

nlohmann::json codeActionsReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding)
{
    const nlohmann::json &range = params.at("range");
    std::size_t first = range.at("start").at("line").get<std::size_t>() + 1;
    std::size_t last = range.at("end").at("line").get<std::size_t>() + 1;
    nlohmann::json actions = nlohmann::json::array();
    for (const diagnostic &found : document.diagnostics)
        if (!found.fix.text.empty() && found.line >= first && found.line <= last)
            actions.push_back(quickFix(document, found, encoding));
    std::size_t at = document.timedFrom(first);
    if (at < document.timed.size() && document.timed[at].line == first) {
        nlohmann::json command = playCommand(document, document.timed[at]);
        actions.push_back({{"title", command["title"]}, {"command", command}});
    }
    return actions;
}
