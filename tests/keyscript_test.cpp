// The key script: its statements answered frame by frame, and what its reader
// refuses.
#include <gtest/gtest.h>

#include "headless/keySchedule.h"
#include "raylib.h"

namespace {

constexpr int stickX = padStickKey + GAMEPAD_AXIS_LEFT_X;

// keysIn's answer is compared with the wanted keys sorted, so it must come back in ascending key
// order.
std::vector<int> sorted(std::vector<int> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// Z from 2-5 and from 4-8 is held once on frames 4 and 5. {7, 6} ends before it starts and holds
// nothing. Frame 9 is past every statement.
TEST(KeySchedule, EachFrameHoldsTheKeysOfTheStatementsOverIt)
{
    keySchedule schedule;
    schedule.add({{2, 5, KEY_Z}, {4, 8, KEY_Z}, {3, 3, KEY_LEFT}, {6, 6, KEY_UP}, {7, 6, KEY_DOWN}, {0, 0, KEY_M}});
    const std::vector<std::vector<int>> want = {
        {KEY_M}, {}, {KEY_Z}, {KEY_Z, KEY_LEFT}, {KEY_Z}, {KEY_Z}, {KEY_Z, KEY_UP}, {KEY_Z}, {KEY_Z}, {}};
    for (long long frame = 0; frame < static_cast<long long>(want.size()); ++frame)
        EXPECT_EQ(schedule.keysIn(frame), sorted(want[frame])) << "frame " << frame;
    // Back to an earlier frame, and a frame far on.
    EXPECT_EQ(schedule.keysIn(3), sorted({KEY_Z, KEY_LEFT}));
    // A frame far past the int range must still be answered: nothing is held.
    EXPECT_EQ(schedule.keysIn(1000000000000), std::vector<int>{});
    EXPECT_FALSE(schedule.namesPad());
}

// Statements added after frame 4 was asked for still count from frame 5 on; the one over frames
// 2-3 is already behind.
TEST(KeySchedule, AStatementAddedDuringARunCountsFromThen)
{
    keySchedule schedule;
    schedule.add({0, 10, KEY_Z});
    EXPECT_EQ(schedule.keysIn(4), std::vector<int>{KEY_Z});
    schedule.add({5, 5, KEY_LEFT});
    schedule.add({2, 3, KEY_RIGHT});
    EXPECT_EQ(schedule.keysIn(5), sorted({KEY_Z, KEY_LEFT}));
    EXPECT_EQ(schedule.keysIn(6), std::vector<int>{KEY_Z});
}

// The first statement added that covers the frame decides its lean. At 12, 10-20 gives 0.5 before
// 0-30; at 31, only 15-40 gives 1; at 41 none, so 0. Z at 50 is not the stick.
TEST(KeySchedule, TheStickLeansAsItsFirstStatementOverTheFrameSays)
{
    keySchedule schedule;
    schedule.add({{10, 20, stickX, 0.5f}, {0, 30, stickX, -0.25f}, {15, 40, stickX, 1}, {50, 50, KEY_Z}});
    const struct {
        long long frame;
        float lean;
    } cases[] = {{0, -0.25f}, {12, 0.5f}, {20, 0.5f}, {21, -0.25f}, {30, -0.25f}, {31, 1}, {41, 0}, {50, 0}};
    for (const auto &c : cases) EXPECT_EQ(schedule.leanIn(c.frame, stickX), c.lean) << "frame " << c.frame;
    EXPECT_EQ(schedule.leanIn(12, padStickKey + GAMEPAD_AXIS_LEFT_Y), 0);
    EXPECT_TRUE(schedule.namesPad());
}
