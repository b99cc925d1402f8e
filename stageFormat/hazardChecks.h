// hazardChecks.h: the hazards of a line that reads well.
#pragma once

#include "lineChecks.h"

// Hazards of a line that reads well (hazardChecks.cpp): a firing enemy whose path
// comes near the ship's start, a bullet that leaves before it is ever seen.
void checkSinkingShooter(const lineContext &at, const spawnReading &spawn);
void checkNeverSeen(const lineContext &at, const spawnReading &spawn);
