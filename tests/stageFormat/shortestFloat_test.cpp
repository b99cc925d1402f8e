// The shortest text of a float, written without the C++ library's to_chars, against
// to_chars itself: the key scripts, the checker and the runner write floats with it on
// every build, and the web build's library has no to_chars of its own.
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "stageFormat/shortestFloat.h"

namespace {

std::string libraryText(float value)
{
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

float fromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(ShortestFloat, WritesWhatToCharsWrites)
{
    struct {
        float value;
        const char *text;
    } cases[] = {{0.0f, "0"},
                 {-0.0f, "-0"},
                 {1.0f, "1"},
                 {0.5f, "0.5"},
                 {-2.25f, "-2.25"},
                 {0.1f, "0.1"},
                 {1e10f, "1e+10"},
                 {1e-7f, "1e-07"},
                 {123456.0f, "123456"},
                 {50331648.0f, "50331648"},
                 {3.4028235e38f, "3.4028235e+38"}};
    for (const auto &c : cases) {
        EXPECT_EQ(shortestFloat(c.value), c.text);
        EXPECT_EQ(shortestFloat(c.value), libraryText(c.value));
    }
}

// Next to each power of two a float's neighbours are unevenly spaced, where printf's
// nearest digits of a length may not read back though other digits of it do.
TEST(ShortestFloat, AgreesAtEveryPowerOfTwoAndItsNeighbours)
{
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
        for (std::uint32_t mantissa : {0u, 1u, 2u, 0x400000u, 0x7ffffeu, 0x7fffffu}) {
            float value = fromBits(exponent << 23 | mantissa);
            ASSERT_EQ(shortestFloat(value), libraryText(value)) << std::hexfloat << value;
        }
}

// One million random floats, in shards that run side by side: shard k takes every
// shards-th float of the one sequence, from the k-th.
constexpr int shards = 16;
class ShortestFloatOfAMillion : public ::testing::TestWithParam<int> {};

TEST_P(ShortestFloatOfAMillion, AgreesOnFloatsOfEveryKind)
{
    std::mt19937 bits(2024);
    for (int i = 0; i < 1000000; ++i) {
        float value = fromBits(bits());
        if (i % shards != GetParam() || std::isnan(value)) continue;
        ASSERT_EQ(shortestFloat(value), libraryText(value)) << std::hexfloat << value;
    }
}
INSTANTIATE_TEST_SUITE_P(Shards, ShortestFloatOfAMillion, ::testing::Range(0, shards));

TEST(ShortestFloat, NamesWhatIsNotANumber)
{
    EXPECT_EQ(shortestFloat(std::nanf("")), "nan");
    EXPECT_EQ(shortestFloat(INFINITY), "inf");
    EXPECT_EQ(shortestFloat(-INFINITY), "-inf");
}

} // namespace
