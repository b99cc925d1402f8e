// checkList.h: every check of the stage checker, by its ID.
#pragma once

#include <string_view>
#include <vector>

#include "diagnostic.h"

// Every check: its ID, its severity and a line that sets it off.
struct checkInfo {
    const char *id;
    severity level;
    const char *example;
    const char *what;
};
const std::vector<checkInfo> &allChecks();
const checkInfo *findCheck(std::string_view id);
