// stageReport.cpp: the checker's verdict on the stage being played, taken when the
// stage starts: the counts, and the first error or warning.
#include "stageReport.h"

#include <cstdio>

#include "../../headers/stages.h"
#include "../../stageFormat/stageCheck.h"

namespace {
stageReportLine report;
}

void reportStage(const std::string &stageName) { reportStage(stageName, stageFilePath(stageName)); }

void reportStage(const std::string &stageName, const std::filesystem::path &file)
{
    // A title entry whose file does not open (a --stage-file always names its own).
    std::string missing = file == stageFilePath(stageName) ? missingStageText("stageData", stageName) : "";
    if (!missing.empty()) {
        std::fprintf(stderr, "vornak: %s\n", missing.c_str());
        report = stageReportLine{0, 0, "", missing};
        return;
    }
    ::stageReport checked = checkStageFile(file);
    report = stageReportLine{checked.summary.errors, checked.summary.warnings, "", ""};
    for (const diagnostic &d : checked.diagnostics) {
        if (d.level == severity::note) continue;
        report.first = stageName + ".lvl:" + std::to_string(d.line) + ": " + d.message;
        break;
    }
}

const stageReportLine &currentReport() { return report; }
