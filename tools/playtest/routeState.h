// routeState.h: what one route of a playtest owns of the game state: the ship, the
// bullets, the enemies, the score and its feed, whether it has been hit, and the
// grazes and kills it has scored. The rest of the state (the stage queue, the clocks,
// the background) is the same for every route at a moment (sharedMoment.h).
#pragma once

#include <vector>

#include "headers/gamestate.h"

struct routeState {
    player ship{shipStartX, shipStartY, shipHurtSize, Texture{}};
    std::vector<bullet> bullets;
    std::vector<enemy> enemies;
    std::vector<combo> combos;
    int score = 0;
    bool dead = false;
    int grazes = 0;
    int kills = 0;
};

// The route's part of the game's state record, as it is now.
routeState takeRoute(const routeState &counts);

// The route's part put into the game's state record.
void putRoute(const routeState &route);

// After a frame: the grazes and kills that the frame added to the feed.
void countFeed(routeState &counts, int scoreBefore);
