// folderCheck.h: a stage folder checked as the title screen lists it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "diagnostic.h"

// A folder as the title screen lists it: the stage files it opens, in menu order,
// and the findings about the folder itself (entries that open no stage, the order).
struct folderReport {
    std::vector<std::filesystem::path> stages;
    std::vector<diagnostic> diagnostics;
};
folderReport checkStageFolder(const std::filesystem::path &folder, const silencedChecks &silenced = {});

// Why the title's entry `name` opens no stage in `folder` ("stageData/x.lvl does
// not exist (the title lists it from x.txt)"), or empty when it opens one.
std::string missingStageText(const std::filesystem::path &folder, const std::string &name);
