// stageStep.cpp: the stage interpreter. Two steps run at the start of every gameplay
// frame; each takes one unit from the front of the stage queue.
#include "../headers/gamestate.h"
#include "../headers/stages.h"
#include "gameplay.h"

// The text up to the next "/". The rest loses that much only while it still holds a
// "/", so an entry with too few fields reads its last field again.
static std::string nextField(std::string &rest)
{
    std::size_t slash = rest.find('/');
    std::string field = rest.substr(0, slash);
    if (slash != std::string::npos) rest.erase(0, slash + 1);
    return field;
}

// An entry whose numbers do not read spawns nothing.
static void spawn(std::string rest)
{
    if (!rest.empty() && rest[0] == '&') rest.erase(0, 1);
    std::string type = nextField(rest);
    float x, y, momentumX, momentumY;
    int size;
    if (!readDecimal(nextField(rest), x) || !readDecimal(nextField(rest), y) || !readWhole(nextField(rest), size) ||
        !readDecimal(nextField(rest), momentumX) || !readDecimal(nextField(rest), momentumY))
        return;
    if (type == "Bullet")
        game.bullets.emplace_back(false, x, y, 1, static_cast<float>(size), static_cast<float>(size), momentumX,
                                  momentumY);
    else
        game.enemies.emplace_back(x, y, size, momentumX, momentumY, type);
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
