// check_agreement.h: the stage checker's verdict on every line of a stage against
// what the game itself does with it: the loader's entries, and the interpreter run on
// each entry alone. Shared by the checker's tests and the stage fuzzer.
#pragma once

#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "gameplay/gameplay.h"
#include "headers/gamestate.h"
#include "headers/stages.h"
#include "stageFormat/stageCheck.h"

namespace check_agreement {

inline bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Waits longer than this are taken at their length rather than stepped through.
constexpr int steppedWait = 256;

// What the interpreter does with one entry alone; a bullet's size is kept as the
// float the game holds.
struct played {
    lineVerdict verdict;
    float bulletSize = 0;
};

inline played interpreted(const entry &one)
{
    played out;
    lineVerdict &verdict = out.verdict;
    game.enemies.clear();
    game.bullets.clear();
    game.stageData = {one};
    if (one.text == waitText && one.units > steppedWait) {
        verdict.kind = lineVerdict::waits;
        verdict.units = one.units;
        return out;
    }
    while (!game.stageData.empty()) {
        stageStep();
        ++verdict.units;
    }
    if (!game.bullets.empty()) {
        const bullet &b = game.bullets[0];
        verdict = {lineVerdict::spawnsBullet, verdict.units, "Bullet", b.posX, b.posY, b.momentumX, b.momentumY, 0};
        out.bulletSize = b.sizeX;
    } else if (!game.enemies.empty()) {
        const enemy &e = game.enemies[0];
        verdict = {
            lineVerdict::spawnsEnemy, verdict.units, e.enemyType, e.posX, e.posY, e.momentumX, e.momentumY, e.radius};
    } else
        verdict.kind = one.text == waitText ? lineVerdict::waits : lineVerdict::spawnsNothing;
    return out;
}

inline bool same(const lineVerdict &checker, const played &run)
{
    const lineVerdict &game_ = run.verdict;
    bool sizes = checker.kind == lineVerdict::spawnsBullet ? sameBits(static_cast<float>(checker.size), run.bulletSize)
                                                           : checker.size == game_.size;
    return checker.kind == game_.kind && checker.units == game_.units && checker.type == game_.type &&
           sameBits(checker.x, game_.x) && sameBits(checker.y, game_.y) &&
           sameBits(checker.momentumX, game_.momentumX) && sameBits(checker.momentumY, game_.momentumY) && sizes;
}

// Empty when the checker and the game agree on every line of stageData/NAME.lvl;
// else what differs, with the line's number.
inline std::string disagreement(const std::string &name)
{
    std::map<std::size_t, entry> entries;
    for (const entry &one : loadStage(name)) entries[one.line] = one;
    std::ifstream file("stageData/" + name + ".lvl", std::ios::binary);
    std::string line, problems;
    std::vector<diagnostic> ignored;
    for (std::size_t number = 1; nextStageLine(file, line); ++number) {
        const lineVerdict checker = checkLine(line, number, ignored);
        auto found = entries.find(number);
        bool timed = checker.units > 0;
        if (timed != (found != entries.end()))
            problems += "line " + std::to_string(number) + ": the checker and the loader disagree on an entry\n";
        else if (timed && !same(checker, interpreted(found->second)))
            problems += "line " + std::to_string(number) + ": the checker and the interpreter disagree\n";
        ignored.clear();
    }
    game.enemies.clear();
    game.bullets.clear();
    game.stageData.clear();
    return problems;
}

} // namespace check_agreement
