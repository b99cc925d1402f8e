// stageReport.h: what the stage checker says of the stage being played, for the
// author view's status line.
#pragma once

#include <string>

struct stageReportLine {
    int errors = 0;
    int warnings = 0;
    std::string first; // "file:line: message" of the first of them, or empty
};

void reportStage(const std::string &stageName);
const stageReportLine &currentReport();
