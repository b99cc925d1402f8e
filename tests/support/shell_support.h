// shell_support.h: what the tests of the layer around the game share: vornak-headless
// run in-process with a command line, and its trace cut into frames.
#pragma once

#include <algorithm>
#include <fstream>

#include "headless/runner.h"
#include "shell/shell.h"
#include "support.h"

using testing_support::writeFile;

namespace shell_support {

// A trace split into its frames: the lines after each "frame N" up to the next.
using frames = std::vector<std::vector<std::string>>;

inline frames splitFrames(const std::vector<std::string> &lines)
{
    frames out;
    for (const std::string &line : lines) {
        if (line.rfind("frame ", 0) == 0)
            out.emplace_back();
        else if (!out.empty())
            out.back().push_back(line);
    }
    return out;
}

inline std::vector<std::string> readLines(const std::string &path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

inline bool contains(const std::vector<std::string> &lines, const std::string &line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline bool anyStartsWith(const std::vector<std::string> &lines, const std::string &prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(prefix, 0) == 0; });
}

// Sprite lines of the stage's own things: enemies and hostile bullets.
inline std::vector<std::string> stageSprites(const std::vector<std::string> &frame)
{
    std::vector<std::string> out;
    for (const std::string &line : frame)
        if (line.rfind("DrawTexturePro \"resources/enemy", 0) == 0) out.push_back(line);
    return out;
}

// Empty when the two runs drew the same frames, else where they first part.
inline std::string firstDifference(const frames &a, const frames &b)
{
    for (std::size_t f = 0; f < std::min(a.size(), b.size()); ++f) {
        for (std::size_t i = 0; i < std::max(a[f].size(), b[f].size()); ++i) {
            std::string x = i < a[f].size() ? a[f][i] : "(nothing)", y = i < b[f].size() ? b[f][i] : "(nothing)";
            if (x != y) return "frame " + std::to_string(f) + ": " + x + " | " + y;
        }
    }
    if (a.size() != b.size()) return std::to_string(a.size()) + " frames against " + std::to_string(b.size());
    return "";
}

} // namespace shell_support

using namespace shell_support;

class Shell : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        fake_assets::writeTexturesAndFont();
        fake_assets::writeSounds();
    }

    // One run of vornak-headless with these arguments; its trace, split in frames.
    frames run(std::vector<std::string> args, const std::string &keys = "")
    {
        game = GameState{};
        standin::reset();
        resetShell();
        if (!keys.empty()) {
            writeFile("run.keys", keys);
            args.insert(args.end(), {"--keys", "run.keys"});
        }
        args.insert(args.begin(), "vornak-headless");
        args.insert(args.end(), {"--trace", "run.trace"});
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(a.data());
        status = headlessMain(static_cast<int>(argv.size()), argv.data());
        lines = readLines("run.trace");
        return splitFrames(lines);
    }

    int status = -1;
    std::vector<std::string> lines;
};
