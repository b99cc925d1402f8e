// stageReport.cpp: the checker's verdict on the stage being played.
#include "stageReport.h"

namespace {
stageReportLine report;
}

void reportStage(const std::string &) { report = stageReportLine{}; }
const stageReportLine &currentReport() { return report; }
