// verdict.cpp: --verify's words and JSON.
#include "verdict.h"

#include <nlohmann/json.hpp>

#include "../shell/records/figureWords.h"

namespace {

// Gives the word for the JSON "verdict" field; notAReplay, and any value outside the four named
// kinds, falls to the default "not a replay".
const char *verdictWord(verifyVerdict::kind kind)
{
    switch (kind) {
    case verifyVerdict::asRecorded:
        return "as recorded";
    case verifyVerdict::wentItsOwnWay:
        return "went its own way";
    case verifyVerdict::stageChanged:
        return "stage changed";
    case verifyVerdict::stageMissing:
        return "stage missing";
    default:
        return "not a replay";
    }
}

} // namespace

std::string verdictText(const verifyVerdict &verdict)
{
    std::string text = verdict.line + "\n";
    // Figures follow only for a played replay (asRecorded or wentItsOwnWay); otherwise the text is
    // the one verdict line.
    if (verdict.played())
        for (const std::string &line : figureLines(verdict.figures)) text += line + "\n";
    return text;
}

std::string verdictJson(const verifyVerdict &verdict)
{
    // ordered_json keeps keys in insertion order, so "replay" and "verdict" always come first in
    // the output.
    nlohmann::ordered_json out = {{"replay", verdict.replay}, {"verdict", verdictWord(verdict.verdict)}};
    // For notAReplay the line says what is wrong, so it goes under "error" and the header's
    // recorded figures are left out.
    if (verdict.verdict == verifyVerdict::notAReplay) {
        out["error"] = verdict.line;
    } else {
        out["message"] = verdict.line;
        out["recorded"] = {{"score", verdict.recordedScore}, {"frames", verdict.recordedFrames}};
    }
    if (verdict.played()) {
        out["score"] = verdict.score;
        out["frames"] = verdict.frames;
        out["figures"] = figuresJson(verdict.figures);
    }
    // Two-space indent and non-ASCII kept as is; invalid UTF-8 in the path or line is replaced
    // instead of throwing.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
