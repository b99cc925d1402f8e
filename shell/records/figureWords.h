// figureWords.h: a run's figures in words, one a line, as the death screen shows them
// and vornak-headless --verify prints them after its verdict; and the same as JSON, for
// --verify --json and the records' cache.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "runFigures.h"

// "time survived: 1:02.50", "kills: 3", "grazes: 12", "shots: 90 fired, 3 hit",
// "closest call: 2.5 px, at 0:41.20" (or "closest call: none").
std::vector<std::string> figureLines(const runFigures &figures);

nlohmann::ordered_json figuresJson(const runFigures &figures);

// False, leaving `out` as it was, for JSON that is not figures as figuresJson writes them.
bool figuresFromJson(const nlohmann::ordered_json &json, runFigures &out);
