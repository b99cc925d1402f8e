// verdict.h: what `vornak-headless --verify REPLAY` says of a replay: the line it has
// always said, then the figures of the run played again (records/runFigures.h); or the
// same as JSON (--json).
#pragma once

#include <string>

#include "../shell/records/runFigures.h"

struct verifyVerdict {
    enum kind { asRecorded, wentItsOwnWay, stageChanged, stageMissing, notAReplay };

    std::string replay; // the path as given
    kind verdict = notAReplay;
    std::string line;                          // the verdict line, or for notAReplay what is wrong
    int score = 0, frames = 0;                 // played again
    int recordedScore = 0, recordedFrames = 0; // as the header says
    runFigures figures;

    bool played() const { return verdict == asRecorded || verdict == wentItsOwnWay; }
};

// The verdict line, then the figures one a line when the replay was played.
std::string verdictText(const verifyVerdict &verdict);

std::string verdictJson(const verifyVerdict &verdict);
