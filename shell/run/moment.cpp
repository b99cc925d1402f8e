// moment.cpp: the moment of the stage that the game has reached.
#include "moment.h"

#include "../../headers/game.h"

int stageFrame() { return game.frame > 0 ? game.frame - 1 : 0; }
int stageMoment() { return game.frame; }
