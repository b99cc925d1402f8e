// leaving.cpp: ending a run from the layer, the way the score screen ends one.
#include "leaving.h"

#include <algorithm>

#include "../../headers/game.h"
#include "../../screens/screens.h"
#include "tries.h"

bool stageHasEnded()
{
    bool hostileLeft =
        std::any_of(game.bullets.begin(), game.bullets.end(), [](const bullet &b) { return !b.playerBullet; });
    return !game.titleScreen && !game.dead && game.stageData.empty() && game.enemies.empty() && !hostileLeft;
}

void leaveForTitle()
{
    endTry();
    putRunBack();
    game.stageData.clear();
    game.titleScreen = true;
    game.dead = false;
    PlaySound(game.selectSFX);
}
