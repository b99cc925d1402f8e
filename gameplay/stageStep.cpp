// stageStep.cpp: the stage interpreter. Two steps run at the start of every gameplay
// frame; each takes one unit from the front of the stage queue.
#include "../headers/gamestate.h"
#include "../headers/stages.h"
#include "gameplay.h"

// An entry whose numbers do not read spawns nothing.
static void spawn(const std::string &text)
{
    const spawnReading line = readSpawnLine(text);
    if (!line.reads()) return;
    if (line.isBullet())
        game.bullets.emplace_back(false, line.x, line.y, 1, static_cast<float>(line.size),
                                  static_cast<float>(line.size), line.momentumX, line.momentumY);
    else
        game.enemies.emplace_back(line.x, line.y, line.size, line.momentumX, line.momentumY, std::string(line.type()));
}

void stageStep()
{
    if (game.stageData.empty()) return;
    entry &next = game.stageData.front();
    if (next.text == waitText) {
        if (--next.units > 0) return;
    } else {
        spawn(next.text);
    }
    game.stageData.pop_front();
}
