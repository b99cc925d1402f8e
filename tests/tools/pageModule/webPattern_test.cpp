// webPattern_test.cpp: the author's page's pattern command, read by vornak-pattern's
// declaration of the options: the lines vornak-pattern makes, and each wrong command
// said as the page says it.
#include <gtest/gtest.h>

#include "pattern.h"
#include "tools/pageModule/jsonText.h"

extern "C" const char *vornakPattern(const char *command);

namespace {

std::string error(const std::string &problem) { return "{\"error\":" + jsonText(problem) + "}"; }
std::string text(const patternLines &made)
{
    EXPECT_EQ(made.error, "");
    return "{\"text\":" + jsonText(patternText(made)) + "}";
}

TEST(WebPattern, MakesTheLinesOfTheOptionsGiven)
{
    ringOptions ring;
    ring.count = 8;
    ring.y = 150;
    fanOptions fan;
    fan.count = 3;
    fan.spread = 30;
    spiralOptions spiral;
    spiral.angle = -30;
    EXPECT_EQ(vornakPattern("ring --count 8 --y 150"), text(ringPattern(ring)));
    EXPECT_EQ(vornakPattern("  fan --count=3   --spread 30 "), text(fanPattern(fan)));
    EXPECT_EQ(vornakPattern("spiral --angle -30"), text(spiralPattern(spiral)));
    EXPECT_EQ(vornakPattern("wall"), text(wallPattern({})));
}

TEST(WebPattern, SaysTheFirstThingWrongWithTheWords)
{
    const struct {
        const char *command;
        std::string says;
    } cases[] = {
        {"ring --count x", "--count takes a number, not 'x'"},
        {"ring --count 2.5", "--count takes a whole number"},
        {"ring --count", "--count needs a value"},
        {"ring --colour red", "no option --colour here"},
        {"ring 5", "no option 5 here"},
        {"ring fan", "no option fan here"},
        {"ring --help", "no option --help here"},
        {"spin --count 3", "no pattern 'spin' (ring, fan, wall, stream, spiral)"},
        {"", "no pattern '' (ring, fan, wall, stream, spiral)"},
        {"ring --count 0", "--count needs a whole number from 1 to 2000, not 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(vornakPattern(c.command), error(c.says)) << c.command;
}

} // namespace
