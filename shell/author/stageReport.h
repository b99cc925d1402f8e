// stageReport.h: what the stage checker says of the stage being played, for the
// author view's status line. A stage whose file does not open is said on standard
// error too, as it starts: the game plays it as an empty stage.
#pragma once

#include <filesystem>
#include <string>

struct stageReportLine {
    int errors = 0;
    int warnings = 0;
    std::string first;   // "file:line: message" of the first of them, or empty
    std::string missing; // why the title's entry opens no stage file, or empty
};

void reportStage(const std::string &stageName);
// The same for a stage read from another file than stageData/NAME.lvl.
void reportStage(const std::string &stageName, const std::filesystem::path &file);
const stageReportLine &currentReport();
