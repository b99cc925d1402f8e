// support.cpp: the shared test fixture.
#include "support.h"

#include "scratchFolder.h"

namespace fs = std::filesystem;

namespace testing_support {

std::vector<std::string> linesStartingWith(const std::string &prefix, std::size_t from)
{
    std::vector<std::string> found;
    const auto &lines = standin::tracedLines();
    // rfind(prefix, 0) can only match at position 0, so this tests for a prefix; an empty prefix
    // matches every line from `from` on.
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) found.push_back(lines[i]);
    return found;
}

long indexOf(const std::string &line, std::size_t from)
{
    const auto &lines = standin::tracedLines();
    // If `from` is at or past the end of the trace, the loop never runs and the result is -1.
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<long>(i);
    return -1;
}

} // namespace testing_support

void GameTest::SetUp()
{
    game = GameState{};
    standin::reset();
    standin::traceToMemory();
    standin::setFrameLimit(0);
    // TearDown returns to this folder before it removes the scratch folder, so the process never
    // stays in a directory that is gone.
    previous = fs::current_path();
    scratch = testing_support::scratchFolder("vornak-test");
    fs::current_path(scratch);
}

void GameTest::TearDown()
{
    fs::current_path(previous);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(scratch, ignored);
}

void GameTest::runFrame()
{
    standin::nextFrame();
    UpdateDrawFrame();
}

void GameTest::runFrames(int count)
{
    for (int i = 0; i < count; ++i) runFrame();
}

void GameTest::startGame() { startUp(); }

void GameTest::enterGameplay()
{
    InitWindow(800, 960, "Vornak");
    game.titleScreen = false;
    // Start-up's own trace lines are cleared, so a test's indices count only what its frames
    // trace.
    standin::clearTrace();
}

void GameTest::enterGameplayWithAssets()
{
    fake_assets::writeTexturesAndFont();
    fake_assets::writeSounds();
    startUp();
    game.titleScreen = false;
    standin::clearTrace();
}
