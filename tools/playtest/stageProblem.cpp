// stageProblem.cpp: the stage file's problems that no play can get past.
#include "stageProblem.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "shell/run/stageFile.h"

namespace {

// Text never holds a NUL byte; pictures and programs do.
bool holdsNul(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
        if (std::memchr(chunk.data(), '\0', static_cast<std::size_t>(in.gcount())) != nullptr) return true;
    return false;
}

} // namespace

std::string stageProblem(const std::string &file, const stageTimeline &timeline, const std::string &saysWhy)
{
    std::string problem = stageFileProblem(file);
    if (!problem.empty()) return problem;
    if (!timeline.readable) return "cannot read " + file;
    if (holdsNul(file)) return file + ": not a stage: it holds NUL bytes, which no text file does";
    if (timeline.lines > 0 && timeline.doing == 0)
        return file + ": not a stage: none of its lines waits or spawns anything (" + saysWhy + ")";
    return "";
}
