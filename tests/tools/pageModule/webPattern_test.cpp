// webPattern_test.cpp: the author's page's pattern command, read by vornak-pattern's
// declaration of the options: the lines vornak-pattern makes, its help, and each
// wrong command said as the page says it.
#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <algorithm>

#include "pattern.h"
#include "patternCommand.h"
#include "tools/pageModule/jsonText.h"

// Declared with C linkage here. Each test compares the text it returns whole against an object
// built by error, text or help below, so keys, escaping and spacing must match exactly.
extern "C" const char *vornakPattern(const char *command);

namespace {

std::string error(const std::string &problem) { return "{\"error\":" + jsonText(problem) + "}"; }
// The expected reply for a pattern made directly from option structs. Checking that made has no
// error first keeps a failing option set from being compared as if it had made lines.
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
    // Extra spaces around and between words, and the --name=value form, are read the same as the
    // plain form.
    EXPECT_EQ(vornakPattern("  fan --count=3   --spread 30 "), text(fanPattern(fan)));
    // The -30 after --angle is taken as that option's number, not as another option.
    EXPECT_EQ(vornakPattern("spiral --angle -30"), text(spiralPattern(spiral)));
    // A bare pattern name gives the same lines as that pattern's default options.
    EXPECT_EQ(vornakPattern("wall"), text(wallPattern({})));
}

TEST(WebPattern, SaysTheFirstThingWrongWithTheWords)
{
    // Each command reports only its first problem. A misspelt option, or a word without dashes,
    // gets the nearest option names as suggestions, and two names when two are close. An unknown
    // or empty pattern name gets the list of the five patterns, and a zero count is said with its
    // allowed range.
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
        {"ring --cout 12", "no option --cout here; did you mean --count?"},
        {"ring count 12", "no option count here; did you mean --count?"},
        {"wall --gap-widht 90", "no option --gap-widht here; did you mean --gap-width?"},
        {"stream --evry 3", "no option --evry here; did you mean --every?"},
        {"fan --z 3", "no option --z here"},
        {"fan --spead 30", "no option --spead here; did you mean --spread or --speed?"},
        {"fan --sped 3", "no option --sped here; did you mean --speed?"},
        {"spin --count 3", "no pattern 'spin' (ring, fan, wall, stream, spiral)"},
        {"", "no pattern '' (ring, fan, wall, stream, spiral)"},
        {"ring --count 0", "--count needs a whole number from 1 to 2000, not 0"},
    };
    // The command is streamed with a failure so the failing case can be named.
    for (const auto &c : cases) EXPECT_EQ(vornakPattern(c.command), error(c.says)) << c.command;
}

// What vornak-pattern prints for WORDS (its --help, or a pattern's).
std::string toolHelp(std::vector<std::string> words)
{
    CLI::App app;
    patternCommands patterns(app);
    // For example, {"ring", "--help"} is passed as {"--help", "ring"}.
    std::reverse(words.begin(), words.end()); // CLI11 takes the words last first
    try {
        // --help throws CallForHelp, and the help text is taken then. The ring checks below rely
        // on that text being the pattern's own help, not the tool's.
        app.parse(words);
    } catch (const CLI::CallForHelp &) {
        return app.help();
    }
    // Words that ask for no help give an empty string.
    return "";
}

std::string help(const std::string &text) { return "{\"help\":" + jsonText(text) + "}"; }

TEST(WebPattern, AnswersHelpAsVornakPatternDoes)
{
    std::string all = toolHelp({"--help"});
    for (const patternInfo &p : allPatterns()) EXPECT_NE(all.find(p.example), std::string::npos) << p.name;
    EXPECT_NE(all.find("Usage: vornak-pattern"), std::string::npos);
    EXPECT_EQ(vornakPattern("--help"), help(all));
    // -h, even with spaces around it, is answered with the same whole help as --help.
    EXPECT_EQ(vornakPattern("  -h "), help(all));

    std::string ring = toolHelp({"ring", "--help"});
    EXPECT_NE(ring.find("--count INT=16"), std::string::npos) << ring;
    EXPECT_NE(ring.find("--radius"), std::string::npos) << ring;
    EXPECT_EQ(ring.find("Patterns:"), std::string::npos) << "a pattern's help lists its own options only";
    EXPECT_EQ(vornakPattern("ring --help"), help(ring));
    // --help after a valid option still answers with the pattern's help instead of making lines.
    EXPECT_EQ(vornakPattern("ring --count 3 --help"), help(ring));
    EXPECT_NE(std::string(vornakPattern("spiral --help")).find("--arms INT=2"), std::string::npos);
}

} // namespace
