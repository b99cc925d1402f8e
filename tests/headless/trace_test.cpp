// The trace's notation and the key script's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "headless/trace.h"
#include "shell/replay/keyScript/keyscript.h"

// Backslash and quote take a backslash; newline, return and tab become \n, \r and \t; other bytes
// below 0x20, 0x7f and NUL become \x and two lowercase hex digits; bytes from 0x80 up, as in the
// UTF-8 word and the lone 0xff, pass through unchanged. The cases built with a length keep their
// NUL bytes.
TEST(TraceNotation, StringsAreEscaped)
{
    struct {
        std::string in, out;
    } cases[] = {{"plain", "x \"plain\""},
                 {"a\\b\"c", "x \"a\\\\b\\\"c\""},
                 {"l\nc\rt\t", "x \"l\\nc\\rt\\t\""},
                 {std::string("\x01\x1f\x7f", 3), "x \"\\x01\\x1f\\x7f\""},
                 {std::string("nul\0", 4), "x \"nul\\x00\""},
                 {"Ёлка \xff", "x \"Ёлка \xff\""}};
    for (const auto &c : cases) EXPECT_EQ(traceLine("x").str(c.in).line(), c.out);
}

// Each float is written with just the digits that read back to the same float: 0.2f needs nine,
// 0.200000003, while 400 has no point. NaN loses its sign and the smallest denormal, 1e-45f,
// prints as 1.40129846e-45.
TEST(TraceNotation, FloatsRoundTrip)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        float in;
        const char *out;
    } cases[] = {{400, "x 400"},      {302.5f, "x 302.5"},   {0.2f, "x 0.200000003"},
                 {-0.5f, "x -0.5"},   {nan, "x nan"},        {-nan, "x nan"},
                 {INFINITY, "x inf"}, {-INFINITY, "x -inf"}, {1e-45f, "x 1.40129846e-45"}};
    for (auto c : cases) EXPECT_EQ(traceLine("x").real(c.in).line(), c.out);
}

TEST(TraceNotation, ColoursAreFourIntegers)
{
    EXPECT_EQ(traceLine("c").color({253, 249, 0, 255}).line(), "c 253 249 0 255");
}

TEST(KeyScript, StatementsAddUp)
{
    std::vector<heldKeys> keys;
    std::string error;
    // Blank lines, comments (indented ones too) and a CRLF ending are skipped. Each key becomes
    // its own statement, so three lines give four, and a lone frame such as 61 is a range from it
    // to itself.
    ASSERT_TRUE(parseKeyScript("# comment\n\n  # indented comment\n0-59 Z\r\n30-40 LEFT_SHIFT UP\n61 DOWN\n", "k.keys",
                               keys, error))
        << error;
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].first, 0);
    EXPECT_EQ(keys[0].last, 59);
    EXPECT_EQ(keys[0].key, KEY_Z);
    // The two keys of one line keep their order: keys[1] is LEFT_SHIFT and keys[2] is UP.
    EXPECT_EQ(keys[2].key, KEY_UP);
    EXPECT_EQ(keys[3].first, 61);
    EXPECT_EQ(keys[3].last, 61);
}

TEST(KeyScript, BadLinesNameTheFileAndLine)
{
    struct {
        const char *text, *error;
    } cases[] = {{"0 Z\n1 SPACE\n", "k.keys:2: unknown key: SPACE; vornak-headless --help lists the keys"},
                 {"x Z\n", "k.keys:1: not a frame or a range of frames: x"},
                 {"\n5-2 Z\n", "k.keys:2: a range that ends before it starts: 5-2"},
                 {"7\n", "k.keys:1: no key after the frames"},
                 {"-3 Z\n", "k.keys:1: not a frame or a range of frames: -3"},
                 {"1-2-3 Z\n", "k.keys:1: not a frame or a range of frames: 1-2-3"},
                 {"0 z\n", "k.keys:1: unknown key: z; did you mean Z?"}};
    for (auto c : cases) {
        std::vector<heldKeys> keys;
        std::string error;
        EXPECT_FALSE(parseKeyScript(c.text, "k.keys", keys, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
