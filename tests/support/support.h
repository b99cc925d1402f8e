// support.h: what the game's tests share. Each test runs the real game code against
// the headless stand-in, in a scratch working directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_assets.h"
#include "headers/game.h"
#include "headless/standin.h"

namespace testing_support {

// Writing a file with its folders, and a PNG header the stand-in reads as a texture.
using fake_assets::pngHeader;
using fake_assets::writeFile;

// Trace lines from `from` on that start with `prefix`.
std::vector<std::string> linesStartingWith(const std::string &prefix, std::size_t from = 0);

// Index of the first trace line equal to `line` at or after `from`, or -1.
long indexOf(const std::string &line, std::size_t from = 0);

} // namespace testing_support

// Fresh game state and stand-in, tracing to memory, in an empty scratch directory.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts one frame (the stand-in's "frame N" and key state) and runs the frame.
    void runFrame();
    void runFrames(int count);

    // The real start-up, as the game's main runs it.
    void startGame();

    // Puts the game in a gameplay frame's state without the title screen.
    void enterGameplay();

    // Start-up with stand-in assets of the real sizes in place (textures from PNG
    // headers, sounds and font as small files), then straight into gameplay.
    void enterGameplayWithAssets();

    const std::vector<std::string> &trace() const { return standin::tracedLines(); }

private:
    std::filesystem::path previous;
    std::filesystem::path scratch;
};
