// playable.cpp: a replay's stage, looked for and compared with the one recorded.
#include "playable.h"

#include <algorithm>

#include "../run/stageFile.h"

replayRefusal refusalOf(const replay &run, const std::vector<std::string> &stages, const std::string &stageFile)
{
    // Being listed matters only when no stage file is given. With --stage-file, only the file's
    // SHA-256 is compared with the one recorded.
    bool listed = std::find(stages.begin(), stages.end(), run.stage) != stages.end();
    if (stageFile.empty() && !listed) return replayRefusal::stageMissing;
    if (fileSha(stageFileOf(run.stage, stageFile)) != run.stageSha) return replayRefusal::stageChanged;
    return replayRefusal::none;
}

std::string stageMissingText(const replay &run)
{
    return "its stage " + quotedStageName(run.stage) + " is not in stageData/";
}
