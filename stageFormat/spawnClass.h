// spawnClass.h: what each of the game's kinds (headers/rules.h) is to a stage's
// author, as the checker counts it and the editors colour it: a bullet, an enemy that
// fires, or one that only drifts, as every other type does. It follows from the
// kinds' own table alone, so that a kind added there has its class at once.
#pragma once

#include "headers/rules.h"

enum class spawnClass { bullet, fires, drifts };

inline constexpr spawnClass classOfKind(const spawnKind &kind)
{
    if (kind.name == bulletType) return spawnClass::bullet;
    return kind.fires ? spawnClass::fires : spawnClass::drifts;
}
