// webRecords.cpp: the player's records as the page shows them beside the game. The
// page's game keeps its records as the window's does (recordKeeping.h), and checks
// every replay of its stages as they are now, not only those a best needs, so that the
// page's list of replays can give each its figures and whether it verifies; the page
// asks for all of it as JSON, and its title shows the best of the stage being played.
#include <emscripten/emscripten.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "../../../headers/gamestate.h"
#include "../../records/figureWords.h"
#include "../../records/recordKeeping.h"
#include "../../run/practice.h"

namespace {

const char *standingWords(replayStanding standing)
{
    switch (standing) {
    case replayStanding::record:
        return "verifies";
    case replayStanding::unchecked:
        return "not checked yet";
    case replayStanding::wentItsOwnWay:
        return "does not verify";
    case replayStanding::earlierVersion:
        return "of an earlier version of its stage";
    case replayStanding::noSuchStage:
        return "its stage is not here";
    case replayStanding::untouchable:
        return "untouchable: never a record";
    }
    return "";
}

// The stage under the title's cursor, or the one being played; empty for none.
std::string stagePlayed()
{
    if (game.titleScreen) {
        bool inRange = game.titleScroll >= 0 && game.titleScroll < static_cast<int>(game.stages.size());
        return inRange ? game.stages[static_cast<std::size_t>(game.titleScroll)] : std::string();
    }
    const startPoint *start = currentStart();
    return start == nullptr ? std::string() : start->stage;
}

nlohmann::ordered_json bestOf(const std::string &stage)
{
    if (stage.empty()) return nullptr;
    bestScore best = shownBest({stage, 0, 0});
    if (!best.known || !best.score) return nullptr;
    return *best.score;
}

} // namespace

void presentWebRecords() { checkEveryReplay(true); }

// The checks found are written to the cache once they are all made (the page's game
// never stops, where the window's writes it); "kept" counts the writes, for the page
// to save its storage after each.
// {"on": true, "kept": 1, "stage": "stage1", "best": 1230, "replays": [{"name": "stage1_....keys",
// "stage": "stage1", "from": 0, "score": 1230, "frames": 4321, "standing": "verifies",
// "figures": {...}}, ...]}: "best" is null for a stage with no record (or none known
// yet), "figures" is there once the replay has been played again; "passedOver": {"name":
// "why"} names the files that are no replays.
extern "C" EMSCRIPTEN_KEEPALIVE const char *vornakRecords()
{
    static std::string text;
    static int kept = 0;
    if (keepRecordsCacheOnceDone()) ++kept;
    nlohmann::ordered_json json;
    std::string stage = stagePlayed();
    json["on"] = recordsOn();
    json["kept"] = kept;
    json["stage"] = stage.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(stage);
    json["best"] = bestOf(stage);
    nlohmann::ordered_json replays = nlohmann::ordered_json::array();
    const recordBook &book = recordsBook();
    for (const auto &[hash, replay] : book.replays()) {
        nlohmann::ordered_json one;
        one["name"] = std::filesystem::path(replay.file).filename().string();
        one["stage"] = replay.kind.stage;
        one["from"] = replay.kind.fromFrame;
        one["score"] = replay.score;
        one["frames"] = replay.frames;
        one["standing"] = standingWords(book.standing(replay));
        if (replay.check == replayCheck::reached || replay.check == replayCheck::wentItsOwnWay)
            one["figures"] = figuresJson(replay.reached.figures);
        replays.push_back(std::move(one));
    }
    json["replays"] = std::move(replays);
    json["passedOver"] = passedOverReplays();
    text = json.dump();
    return text.c_str();
}
