// completionReply.cpp: what may start a line: the game's three kinds, the drifters'
// names this stage already uses, and a wait.
#include <set>

#include "../../headers/rules.h"
#include "../../stageFormat/stageLine.h"
#include "protocolValues.h"
#include "stageFeatures.h"

namespace {

constexpr int classItem = 7, keywordItem = 14, valueItem = 12;

std::set<std::string> driftersOf(const stageDocument &document, const lineIndex &lines)
{
    std::set<std::string> names;
    for (const timedLine &row : document.timed) {
        if (row.kind != lineVerdict::spawnsEnemy) continue;
        std::string_view type = readSpawnLine(lines.gameLine(row.line)).type();
        if (!isKnownType(type)) names.emplace(type);
    }
    return names;
}

} // namespace

nlohmann::json completionReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding)
{
    protocolPlace place = placeAt(params, "position");
    const lineIndex &lines = document.lines();
    // The game's line up to the cursor, which may stand on an editor's line after a lone CR.
    std::size_t start = lines.startOfGameLine(lines.gameLineOf(place.line));
    std::size_t cursor = lines.offsetOf(place.line, place.character, encoding);
    std::string_view before = std::string_view(document.text).substr(start, cursor - std::min(start, cursor));
    nlohmann::json items = nlohmann::json::array();
    if (before.find('/') != std::string_view::npos) return items; // a number field
    for (const spawnKind &kind : spawnKinds)
        items.push_back({{"label", kind.name},
                         {"kind", classItem},
                         {"detail", kind.name == bulletType ? "a hostile bullet"
                                    : kind.fires            ? "an enemy that fires at the ship"
                                                            : "an enemy"}});
    for (const std::string &name : driftersOf(document, lines))
        items.push_back({{"label", name}, {"kind", valueItem}, {"detail", "a drifter this stage already has"}});
    items.push_back({{"label", "Sleep/"}, {"kind", keywordItem}, {"detail", "a wait: Sleep/ and its length in units"}});
    return items;
}
