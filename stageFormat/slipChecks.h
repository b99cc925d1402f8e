// slipChecks.h: the slips that newcomers make, checked line by line.
#pragma once

#include "lineChecks.h"

// The checks of slips that newcomers make (slipChecks.cpp). A wait slip is a line
// meant as a wait that the game reads as a spawn line; when there is one, it is the
// only finding of its line. Blank spaces likewise.
bool checkWaitSlip(const lineContext &at, const lineVerdict &verdict);
bool checkBlankSpaces(const lineContext &at);
// A type near Direct, Shotgunner or Bullet that type-case does not catch.
void checkTypeTypo(const lineContext &at, const spawnReading &spawn);
