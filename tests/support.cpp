// support.cpp: the shared test fixture.
#include "support.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

void writeFile(const fs::path &path, const std::string &text)
{
    // Folders on the way are made first, so tests can write under resources/ in a fresh scratch
    // folder.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string pngHeader(int width, int height)
{
    // The PNG signature comes first, then the IHDR chunk's length of 13 and its name. Width and
    // height follow as four big-endian bytes each, 800 giving 00 00 03 20, then five zero bytes
    // fill out the 13.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    bytes += std::string(5, '\0');
    return bytes;
}

std::vector<std::string> linesStartingWith(const std::string &prefix, std::size_t from)
{
    std::vector<std::string> found;
    // rfind at position 0 only matches at the start, so it is a starts-with test. from skips lines
    // traced before the point a test cares about.
    const auto &lines = standin::tracedLines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) found.push_back(lines[i]);
    return found;
}

long indexOf(const std::string &line, std::size_t from)
{
    const auto &lines = standin::tracedLines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<long>(i);
    // Gives -1 when the line is absent from from onward, which is why the result is a signed long.
    return -1;
}

} // namespace testing_support

void GameTest::SetUp()
{
    game = GameState{};
    standin::reset();
    standin::traceToMemory();
    standin::setFrameLimit(0);
    previous = fs::current_path();
    // mkdtemp fills in the X's of this writable array and makes the folder. The test then runs
    // inside it, so every relative path it or start-up writes lands there.
    char pattern[] = "/tmp/vornak-test-XXXXXX";
    scratch = mkdtemp(pattern);
    fs::current_path(scratch);
}

void GameTest::TearDown()
{
    // The old working folder is restored before the scratch folder is removed. The error_code
    // keeps a failed removal from throwing.
    fs::current_path(previous);
    std::error_code ignored;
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
    // The trace is cleared so that later lookups see only lines from gameplay.
    standin::clearTrace();
}

void GameTest::enterGameplayWithAssets()
{
    using testing_support::pngHeader;
    using testing_support::writeFile;
    for (const char *ship : {"playerIdle", "playerLeft", "playerRight"})
        writeFile(std::string("resources/") + ship + ".png", pngHeader(64, 96));
    writeFile("resources/playerShot.png", pngHeader(20, 20));
    writeFile("resources/playerShot2.png", pngHeader(20, 20));
    writeFile("resources/enemyIdle.png", pngHeader(64, 64));
    writeFile("resources/enemyShot.png", pngHeader(64, 64));
    writeFile("resources/stageBackground.png", pngHeader(800, 1920));
    for (const char *sound : {"shoot", "graze", "select", "dead", "damage"})
        writeFile(std::string("resources/") + sound + ".wav", "RIFF");
    writeFile("resources/MagicDecimal.ttf", "font");
    // startUp runs only after the files exist, so it finds them. The title screen is then skipped
    // as in enterGameplay.
    startUp();
    game.titleScreen = false;
    standin::clearTrace();
}
