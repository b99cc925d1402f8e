// routeState.cpp: a route's part of the game state, taken out and put back.
#include "routeState.h"

routeState takeRoute(const routeState &counts)
{
    routeState route;
    route.ship = game.character;
    route.bullets = game.bullets;
    route.enemies = game.enemies;
    route.combos = game.comboVector;
    route.score = game.score;
    route.dead = game.dead;
    route.grazes = counts.grazes;
    route.kills = counts.kills;
    return route;
}

void putRoute(const routeState &route)
{
    game.character = route.ship;
    game.bullets = route.bullets;
    game.enemies = route.enemies;
    game.comboVector = route.combos;
    game.score = route.score;
    game.dead = route.dead;
}

// A line of the feed is one frame old at the end of the frame that added it, and
// each line is a graze or a kill: the new lines and the points the frame scored tell
// how many of each.
void countFeed(routeState &counts, int scoreBefore)
{
    int added = 0;
    for (const combo &line : game.comboVector) added += line.lifetime == 1 ? 1 : 0;
    int kills = (game.score - scoreBefore - grazePoints * added) / (killPoints - grazePoints);
    counts.kills += kills;
    counts.grazes += added - kills;
}
