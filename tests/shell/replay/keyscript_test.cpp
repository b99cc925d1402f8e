// The key script: its statements answered frame by frame, and what its reader
// refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "raylib.h"
#include "shell/replay/keyScript/keySchedule.h"
#include "shell/replay/keyScript/keyscript.h"

namespace {

// The left stick's X axis as a key code: pad axes are counted on from padStickKey, as pad buttons
// are from padButtonKey below.
constexpr int stickX = padStickKey + GAMEPAD_AXIS_LEFT_X;

// keysIn's result is compared as it comes, so each expectation is sorted here: the schedule must
// give a frame's keys in ascending order, whatever order the statements were added in.
std::vector<int> sorted(std::vector<int> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TEST(KeySchedule, EachFrameHoldsTheKeysOfTheStatementsOverIt)
{
    keySchedule schedule;
    // Traced: frame 3 holds Z and LEFT; frames 4 and 5 lie in both Z statements yet hold Z once;
    // frame 7 has no DOWN because 7-6 ends before it starts; frame 9 is past every statement.
    schedule.add({{2, 5, KEY_Z}, {4, 8, KEY_Z}, {3, 3, KEY_LEFT}, {6, 6, KEY_UP}, {7, 6, KEY_DOWN}, {0, 0, KEY_M}});
    const std::vector<std::vector<int>> want = {
        {KEY_M}, {}, {KEY_Z}, {KEY_Z, KEY_LEFT}, {KEY_Z}, {KEY_Z}, {KEY_Z, KEY_UP}, {KEY_Z}, {KEY_Z}, {}};
    for (long long frame = 0; frame < static_cast<long long>(want.size()); ++frame)
        EXPECT_EQ(schedule.keysIn(frame), sorted(want[frame])) << "frame " << frame;
    // Back to an earlier frame, and a frame far on.
    EXPECT_EQ(schedule.keysIn(3), sorted({KEY_Z, KEY_LEFT}));
    // Frames are long long, so a frame far beyond any statement can be asked for, and it holds
    // nothing.
    EXPECT_EQ(schedule.keysIn(1000000000000), std::vector<int>{});
    EXPECT_FALSE(schedule.namesPad());
}

TEST(KeySchedule, AStatementAddedDuringARunCountsFromThen)
{
    keySchedule schedule;
    schedule.add({0, 10, KEY_Z});
    EXPECT_EQ(schedule.keysIn(4), std::vector<int>{KEY_Z});
    // LEFT at frame 5 is still ahead of the frames asked so far and shows up there; RIGHT at 2-3
    // lies wholly behind and appears at neither 5 nor 6.
    schedule.add({5, 5, KEY_LEFT});
    schedule.add({2, 3, KEY_RIGHT});
    EXPECT_EQ(schedule.keysIn(5), sorted({KEY_Z, KEY_LEFT}));
    EXPECT_EQ(schedule.keysIn(6), std::vector<int>{KEY_Z});
}

TEST(KeySchedule, TheStickLeansAsItsFirstStatementOverTheFrameSays)
{
    keySchedule schedule;
    // The order of adding decides, not the start frame: at 12 the first statement (0.5) wins over
    // the second; at 21 the first has ended and the second (-0.25) wins over the third, which has
    // covered the frame since 15; from 31 only the third is left.
    schedule.add({{10, 20, stickX, 0.5f}, {0, 30, stickX, -0.25f}, {15, 40, stickX, 1}, {50, 50, KEY_Z}});
    const struct {
        long long frame;
        float lean;
    } cases[] = {{0, -0.25f}, {12, 0.5f}, {20, 0.5f}, {21, -0.25f}, {30, -0.25f}, {31, 1}, {41, 0}, {50, 0}};
    for (const auto &c : cases) EXPECT_EQ(schedule.leanIn(c.frame, stickX), c.lean) << "frame " << c.frame;
    // A lean of the X axis leaves the Y axis at rest.
    EXPECT_EQ(schedule.leanIn(12, padStickKey + GAMEPAD_AXIS_LEFT_Y), 0);
    EXPECT_TRUE(schedule.namesPad());
}

// A single frame N reads as N-N, and several keys on one line each become a statement in the order
// written. Lines starting with # and blank lines of any whitespace are skipped, and a CR before LF
// is dropped. Errors start with name:line:, with control bytes shown as \xNN.
TEST(KeyScript, StatementsAndTheLinesThatAreRefused)
{
    const int padA = padButtonKey + GAMEPAD_BUTTON_RIGHT_FACE_DOWN;
    // One mebibyte (1 << 20 = 1048576) of 'A': an error shows only its first 40 characters, then
    // ..., whether it stands where a key or where frames should be.
    const std::string longWord(1 << 20, 'A');
    const struct {
        std::string text;
        std::vector<heldKeys> statements;
        std::string error;
    } cases[] = {
        {"0-59 Z\n30-40 LEFT_SHIFT\n", {{0, 59, KEY_Z}, {30, 40, KEY_LEFT_SHIFT}}, ""},
        {"# a note\r\n  \t\n\v5\tSTICK_X=-0.25  PAD_A\r\n7 UP",
         {{5, 5, stickX, -0.25f}, {5, 5, padA}, {7, 7, KEY_UP}},
         ""},
        {"0 Z\n0-4611686018427387904 Z\n", {}, "k:2: not a frame or a range of frames: 0-4611686018427387904"},
        {"9-3 Z\n", {}, "k:1: a range that ends before it starts: 9-3"},
        // A stick is a known key: its lean is what is wrong.
        {"1 STICK_X=1.5\n", {}, "k:1: the stick's lean is outside -1 to 1: STICK_X=1.5"},
        {"1 STICK_Y=1e999\n", {}, "k:1: the stick's lean is outside -1 to 1: STICK_Y=1e999"},
        {"1 STICK_X=nan\n", {}, "k:1: the stick's lean is not a number: STICK_X=nan (it is one from -1 to 1)"},
        {"1 Z STICK_Y=\n", {}, "k:1: the stick's lean is not a number: STICK_Y= (it is one from -1 to 1)"},
        {"1 STICK_X=0.5x\n", {}, "k:1: the stick's lean is not a number: STICK_X=0.5x (it is one from -1 to 1)"},
        {"1 STICK_Z=0.5\n", {}, "k:1: unknown key: STICK_Z=0.5; vornak-headless --help lists the keys"},
        {"1\n", {}, "k:1: no key after the frames"},
        {"1 SP\x01"
         "CE\x7f\n",
         {},
         "k:1: unknown key: SP\\x01CE\\x7f; vornak-headless --help lists the keys"},
        {"1 " + longWord + "\n",
         {},
         "k:1: unknown key: " + longWord.substr(0, 40) + "...; vornak-headless --help lists the keys"},
        {longWord + "\n", {}, "k:1: not a frame or a range of frames: " + longWord.substr(0, 40) + "..."},
    };
    // The reader must return true exactly when it leaves no error; the statements are compared
    // only then.
    for (const auto &c : cases) {
        std::vector<heldKeys> read;
        std::string error;
        EXPECT_EQ(parseKeyScript(c.text, "k", read, error), c.error.empty()) << c.error;
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(read, c.statements) << c.text;
        }
    }
}

TEST(KeyScript, AStatementsWordReadsBackAsTheSameKey)
{
    // Each lean is compared exactly after its word is read back, so scriptWord must write a float
    // such as 1e-7 with enough digits to return the same value.
    const heldKeys statements[] = {{0, 0, KEY_Z},
                                   {0, 0, padStickKey + GAMEPAD_AXIS_LEFT_Y, -0.8f},
                                   {0, 0, stickX, 0.5f},
                                   {0, 0, stickX, 1e-7f},
                                   {0, 0, stickX, -1}};
    for (const heldKeys &statement : statements) {
        std::vector<heldKeys> read;
        std::string error;
        ASSERT_TRUE(parseKeyScript("0 " + scriptWord(statement), "k", read, error)) << error;
        EXPECT_EQ(read, std::vector<heldKeys>{statement}) << scriptWord(statement);
    }
}

TEST(KeyScript, AnUnknownKeyNamesTheNearestOne)
{
    const struct {
        const char *word, *nearest;
    } cases[] = {{"SHIFT", "LEFT_SHIFT"},
                 {"z", "Z"},
                 {"esc", "ESCAPE"},
                 {"ALT", "LEFT_ALT"},
                 {"LEFT_SHFT", "LEFT_SHIFT"},
                 {"PAD_X", "PAD_A"},
                 {"UPP", "UP"},
                 {"Start", "PAD_START"},
                 {"SPACE", ""},
                 {"A", ""},
                 {"RETURN", ""},
                 {"Q", ""}};
    // An empty answer means no key is near enough, and the error then points to --help instead of
    // naming one.
    for (const auto &c : cases) EXPECT_EQ(nearestScriptKey(c.word), c.nearest) << c.word;
    std::string error;
    std::vector<heldKeys> read;
    EXPECT_FALSE(parseKeyScript("0 Z\n3 SHIFT\n", "k", read, error));
    EXPECT_EQ(error, "k:2: unknown key: SHIFT; did you mean LEFT_SHIFT?");
    // Help names every word a script can hold.
    for (const char *word : {"LEFT_SHIFT", "F11", "ENTER", "LEFT_ALT", "UNFOCUSED", "PAD_START", "STICK_X=LEAN"})
        EXPECT_NE(scriptWordsHelp().find(word), std::string::npos) << word;
}
