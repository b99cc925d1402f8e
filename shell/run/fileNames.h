// fileNames.h: file names made from stage names. A stage name is whatever a file in
// stageData/ is called, so it is never trusted as part of a path.
#pragma once

#include <string>

// Letters, digits, "-", "_" and UTF-8 kept; anything else (separators, dots, control
// bytes, the characters Windows refuses) becomes "_". Never empty.
std::string safeFileName(const std::string &name);
