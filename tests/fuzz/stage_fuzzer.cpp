// stage_fuzzer.cpp: libFuzzer target that plays a stage file through the real game.
//
// An input is a stage file followed by a few key bytes and one control byte:
//
//     [stage text ...][key bytes: n][control]
//
// The control byte is the input's last byte: its low six bits give n (0 to 63, fewer
// when the input is shorter), bit 6 hides the stand-in assets for this run and bit 7
// traces the last frame into memory. The stage text is written to stageData/fuzz.lvl
// in a scratch directory; then the game starts up as its main does, Z on frame 0
// picks the stage on the title screen, and the game plays the rest of the frames.
// Each key byte holds its keys for five frames, in turn, repeating: bit 0 Left, 1
// Right, 2 Up, 3 Down, 4 Left Shift, 5 Z, 6 M, 7 nothing. With no key bytes Z is held
// throughout, so the ship fires all the time.
//
// A stage text whose first byte is 0xFF is made long, since -max_len keeps every input
// short: its next two bytes are a byte and a count, and that byte repeated count times
// 1 KiB takes the place of the first 0xFF of the text after them (or starts it when
// there is none), a line of up to 255 KiB: "\xff" "9" "\x40" "Bullet/1/\xff/..." is a
// y of 64 KiB of nines.
//
// Then the stage checker reads the same file, and for every line its verdict (what it
// spawns, or nothing; how long it waits) must be what the loader and the interpreter
// make of it; and each finding, as vornak-check prints it, is a few hundred bytes
// whatever the length of its line.
//
// A crash, a sanitizer report or a broken invariant below (abort) is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/check_agreement.h"
#include "../support/fake_assets.h"
#include "headers/game.h"
#include "headless/standin.h"
#include "invariant.h"
#include "raylib.h"
#include "scratch.h"
#include "stageFormat/printing.h"

namespace fs = std::filesystem;

namespace {

constexpr int framesPerInput = 300;
constexpr int framesPerKeyByte = 5;
constexpr std::size_t largestInput = 1 << 20; // larger inputs are ignored: memory stays bounded

constexpr int keyOfBit[7] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_LEFT_SHIFT, KEY_Z, KEY_M};

bool heldOnFrame(const std::uint8_t *keys, std::size_t count, int frame, int bit)
{
    if (frame == 0) return keyOfBit[bit] == KEY_Z; // picks the stage on the title screen
    if (count == 0) return keyOfBit[bit] == KEY_Z;
    std::uint8_t byte = keys[(static_cast<std::size_t>(frame - 1) / framesPerKeyByte) % count];
    return (byte >> bit) & 1;
}

// One holdKey call per run of frames over which a key stays held.
void scriptKeys(const std::uint8_t *keys, std::size_t count)
{
    for (int bit = 0; bit < 7; ++bit) {
        int first = -1;
        for (int frame = 0; frame <= framesPerInput; ++frame) {
            bool held = frame < framesPerInput && heldOnFrame(keys, count, frame, bit);
            if (held && first < 0) first = frame;
            if (!held && first >= 0) {
                standin::holdKey(first, frame - 1, keyOfBit[bit]);
                first = -1;
            }
        }
    }
}

// The stage text of an input, long when it asks to be (above).
std::string stageText(const std::uint8_t *data, std::size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    if (size < 3 || data[0] != 0xFF) return text;
    std::string run(std::size_t{data[2]} * 1024, static_cast<char>(data[1]));
    std::string rest = text.substr(3);
    std::size_t at = rest.find('\xff');
    if (at == std::string::npos) return run + rest;
    return rest.replace(at, 1, run);
}

// A line longer than a message quotes, which alone can be cut.
bool hasLongLine(const std::string &text)
{
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1)
        if (feed - start > longestQuote) return true;
    return text.size() - start > longestQuote;
}

// Each finding of the stage as vornak-check prints it, with an excerpt of its line.
void checkPrintedFindings()
{
    for (const diagnostic &found : checkStageFile("stageData/fuzz.lvl", {}, {}, sourceKept::excerpt).diagnostics) {
        std::ostringstream printed;
        printDiagnostic(printed, found, true);
        CHECK(printed.str().size() < 4096);
    }
}

std::size_t countLines(const std::string &text)
{
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

// What every frame must leave true, whatever the stage says.
void checkFrame(bool wasPlaying, std::size_t queueBefore, std::size_t enemiesBefore)
{
    const player &ship = game.character;
    CHECK(ship.posX >= 0 && ship.posX <= 800);
    CHECK(ship.posY >= 0 && ship.posY <= 960);
    CHECK(game.score >= 0 && game.score % 5 == 0);
    if (wasPlaying) {
        CHECK(game.stageData.size() <= queueBefore);     // play only consumes the queue
        CHECK(game.enemies.size() <= enemiesBefore + 2); // two stage steps a frame
        CHECK(game.secondFrame >= 0 && game.secondFrame < 60);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_scratch::enter(argc, argv, "stage_fuzzer");
    fs::create_directories("stageData");
    // No sound files: the stand-in keeps every sound it has loaded for the life of
    // the process, so they would pile up over the run.
    fake_assets::writeTexturesAndFont();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || size > largestInput) return 0;
    std::uint8_t control = data[size - 1];
    std::size_t keyCount = std::min<std::size_t>(control & 63, size - 1);
    std::size_t stageSize = size - 1 - keyCount;
    const std::uint8_t *keys = data + stageSize;
    bool hideAssets = (control & 64) != 0;
    bool traceLastFrame = (control & 128) != 0;

    std::string stage = stageText(data, stageSize);
    fake_assets::writeFile("stageData/fuzz.lvl", stage);
    if (hideAssets) fs::rename("resources", "resources.off");

    game = GameState{};
    standin::reset();
    scriptKeys(keys, keyCount);
    startUp();
    CHECK(game.stages.size() == 1 && game.stages[0] == "fuzz");

    for (int frame = 0; frame < framesPerInput; ++frame) {
        if (traceLastFrame && frame == framesPerInput - 1) standin::traceToMemory();
        bool wasPlaying = !game.titleScreen && !game.dead;
        std::size_t queueBefore = game.stageData.size();
        std::size_t enemiesBefore = game.enemies.size();
        standin::nextFrame();
        UpdateDrawFrame();
        checkFrame(wasPlaying, queueBefore, enemiesBefore);
        if (frame == 0) CHECK(!game.titleScreen); // Z on frame 0 picked the only stage
    }
    // The queue is only ever loaded from this stage: one entry a line at most.
    CHECK(game.stageData.size() <= countLines(stage));

    std::string disagreement = check_agreement::disagreement("fuzz");
    if (!disagreement.empty()) std::fprintf(stderr, "%s", disagreement.c_str());
    CHECK(disagreement.empty());
    if (hasLongLine(stage)) checkPrintedFindings();

    if (hideAssets) fs::rename("resources.off", "resources");
    return 0;
}
