// completionReply.cpp: what may start a line: the game's three kinds, the drifters'
// names this stage already uses, and a wait.
#include <set>

#include "../../headers/rules.h"
#include "../../stageFormat/stageLine.h"
#include "stageFeatures.h"

namespace {

constexpr int classItem = 7, keywordItem = 14, valueItem = 12;

std::set<std::string> driftersOf(const stageDocument &document, const lineIndex &lines)
{
    std::set<std::string> names;
    for (const timedLine &row : document.timed) {
        if (row.kind != lineVerdict::spawnsEnemy) continue;
        std::string_view type = readSpawnLine(lines.line(row.line - 1)).type();
        if (!isKnownType(type)) names.emplace(type);
    }
    return names;
}

} // namespace

nlohmann::json completionReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding)
{
    const nlohmann::json &position = params.at("position");
    lineIndex lines(document.text);
    std::size_t number = position.at("line").get<std::size_t>();
    std::string_view line = lines.line(number);
    std::size_t cursor = bytesOfCharacters(line, position.at("character").get<std::size_t>(), encoding);
    nlohmann::json items = nlohmann::json::array();
    if (line.substr(0, cursor).find('/') != std::string_view::npos) return items; // a number field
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
