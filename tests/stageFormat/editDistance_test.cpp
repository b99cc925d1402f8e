// editDistance_test.cpp: the edit distance behind each "did you mean": each kind of
// edit counts one, and words longer than any spawn type are measured whole.
#include <gtest/gtest.h>

#include "stageFormat/editDistance.h"

namespace {

TEST(EditDistance, CountsEachEditOnce)
{
    const struct {
        const char *a, *b;
        std::size_t distance;
    } cases[] = {
        {"count", "count", 0},
        {"cout", "count", 1},
        {"count", "coun", 1},
        {"Bulet", "Bullet", 1},
        {"Dierct", "Direct", 1},
        {"colour", "count", 4},
        {"", "speed", 5},
        {"speed", "", 5},
        {"ab", "ba", 1},
        {"gap-widht", "gap-width", 1},
        {"a-very-long-option-name", "a-very-long-optoin-nmae", 2},
    };
    for (const auto &c : cases) EXPECT_EQ(editDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

} // namespace
