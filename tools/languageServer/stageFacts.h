// stageFacts.h: what the editors and the author's page follow of the game, as JSON:
// the kinds of a spawn line (headers/rules.h) with the class each is coloured by
// (stageFormat/spawnClass.h), and the legend of the server's semantic tokens.
// vornak-check --facts prints it, the server hands the kinds to its clients beside
// the legend, and the tests hold every editor's own tables to it.
#pragma once

#include <nlohmann/json.hpp>

#include "stageFormat/spawnClass.h"

// "bullet", "fires" or "drifts": the word the editors' tables use for the class.
const char *spawnClassName(spawnClass of);

// [{"name": "Direct", "class": "fires"}, ...], in the order of spawnKinds.
nlohmann::json spawnKindsFacts();

// {"spawnKinds": ..., "semanticTokensLegend": {"tokenTypes": [...], "tokenModifiers": [...]}}
nlohmann::json stageFacts();
