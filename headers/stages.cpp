// stages.cpp: stage discovery and the stage loader.
#include "stages.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> discoverStages()
{
    // Paths compare byte by byte, so stage1.lvl < stage10.lvl < stage2.lvl and
    // upper case sorts before lower case.
    std::set<fs::path> paths;
    std::error_code error;
    fs::directory_iterator it("stageData", error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) paths.insert(it->path());

    std::vector<std::string> names;
    for (const fs::path &path : paths) {
        std::string name = path.filename().string();
        name.erase(name.size() < 4 ? 0 : name.size() - 4);
        names.push_back(name);
    }
    return names;
}

bool readWhole(const std::string &text, int &out)
{
    const char *start = text.c_str();
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool readDecimal(const std::string &text, float &out)
{
    const char *start = text.c_str();
    char *end = nullptr;
    errno = 0;
    float value = std::strtof(start, &end);
    if (end == start || errno == ERANGE) return false;
    out = value;
    return true;
}

// A wait's length is read after the first "/" of the line, so &Sleep/4 waits 4.
static void appendWait(stageQueue &queue, const std::string &line)
{
    int units = 0;
    if (readWhole(line.substr(line.find('/') + 1), units) && units > 0) queue.push_back({waitText, units});
}

stageQueue loadStage(const std::string &stageName)
{
    stageQueue queue;
    // Only a regular file is read: a pipe would block the game forever and a device
    // such as /dev/zero would be one endless line.
    fs::path path = "stageData/" + stageName + ".lvl";
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return queue;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // Only a carriage return that stands before a line feed ends the line.
        if (!file.eof() && !line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.find("Sleep/") != std::string::npos)
            appendWait(queue, line);
        else
            queue.push_back({line, 1});
    }
    return queue;
}
