// fromLine.cpp: reading --stage-file and --from-line. The moment of a line is the
// checker's (stageFormat/stageCheck.h), which reads the file as the game does, so a
// line's start never disagrees with --timeline.
#include "fromLine.h"

#include <algorithm>

#include "../../stageFormat/stageCheck.h"
#include "moment.h"
#include "stageFile.h"

namespace fs = std::filesystem;

std::string readStageFileOptions(const std::string &file, const std::string &stage, const std::string &from,
                                 shellOptions &out)
{
    if (!stage.empty()) return "--stage-file goes without --stage";
    std::string problem = stageFileProblem(file);
    if (!problem.empty()) return "--stage-file: " + problem;
    std::error_code error;
    fs::path whole = fs::absolute(file, error);
    out.stageFile = (error ? fs::path(file) : whole).string();
    out.stage = stageNameOfFile(file);
    if (!from.empty() && !parseMoment(from, out.fromFrame, problem)) return "--from: " + problem;
    return "";
}

long long frameOfLine(const fs::path &file, long long line, long long &startLine)
{
    startLine = 0;
    long long frame = -1;
    auto onRow = [&](const timelineRow &row) {
        if (startLine != 0 || static_cast<long long>(row.line) < line) return;
        startLine = static_cast<long long>(row.line);
        frame = row.firstFrame; // the stage's frames count from 0, as --from's do
    };
    stageReport report = checkStageFile(file, {}, onRow);
    return startLine != 0 ? frame : report.summary.frames + 1;
}

std::string readFromLine(const std::string &line, const std::string &from, shellOptions &out, std::string &note)
{
    note.clear();
    if (line.empty()) return "";
    if (!from.empty()) return "--from-line goes without --from";
    if (out.stage.empty()) return "--from-line needs --stage NAME or --stage-file PATH";
    // Leading zeros are no digits of the number. Nine digits are more lines than any
    // stage has: a billion lines would take a gigabyte of line feeds alone.
    std::size_t first = std::min(line.find_first_not_of('0'), line.size());
    if (line.find_first_not_of("0123456789") != std::string::npos || first == line.size())
        return "--from-line needs a line number, 1 or more: " + line;
    if (line.size() - first > 9) return "--from-line takes a line number from 1 to 999999999: " + line;
    long long wanted = std::stol(line.substr(first)), startLine = 0;
    fs::path file = stageFileOf(out.stage, out.stageFile);
    long long frame = frameOfLine(file, wanted, startLine);
    // A line past the end runs forward as a moment past the end does, and says so there.
    out.fromFrame = static_cast<int>(frame);
    if (startLine != 0 && startLine != wanted)
        note = "line " + line + " is not timed; starting at line " + std::to_string(startLine);
    return "";
}
