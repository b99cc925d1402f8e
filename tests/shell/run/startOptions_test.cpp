// The one list of start options (shell/run/startOptions.h) as every reader of it
// follows it: --verify refuses each that it does not take, the replay's header keeps
// each that it names, and the page's address (web/address.js) gives each its key and
// names no option that the game lacks.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "shell/replay/replay.h"
#include "shell/run/commandLine.h"
#include "shell/run/startOptions.h"

namespace {

TEST(StartOptions, VerifyRefusesEveryStartOptionThatItDoesNotTake)
{
    for (const startOption &option : startOptions) {
        startTexts given;
        given.*option.text = "1";
        std::string problem = readBesideReplay(given, "--verify");
        if (option.withVerify)
            EXPECT_EQ(problem, "") << option.name;
        else
            EXPECT_NE(problem.find(std::string("(not ") + option.name + ")"), std::string::npos)
                << option.name << ": " << problem;
    }
    EXPECT_EQ(readBesideReplay({}, "--verify", {"--keys"}), "--verify goes alone, or with --stage-file (not --keys)");
}

TEST(StartOptions, TheReplaysHeaderKeepsEachStartOptionThatItNames)
{
    replay run;
    run.stage = "first";
    run.fromFrame = 90;
    run.score = 10;
    run.frames = 5;
    const std::string text = replayText(run);
    for (const startOption &option : startOptions) {
        if (option.headerLine == nullptr) continue;
        EXPECT_NE(text.find(std::string("\n# ") + option.headerLine + ": "), std::string::npos) << option.name;
    }
    replay read;
    std::string error;
    ASSERT_TRUE(readReplayHeader(text, "r.keys", read, error)) << error;
    EXPECT_EQ(read.stage, "first");
    EXPECT_EQ(read.fromFrame, 90);
}

// The address's keys and the options they stand for: { key: '--option' } and
// { key: ['--option', value] } of web/address.js.
std::map<std::string, std::string> addressKeys()
{
    std::ifstream in(VORNAK_SOURCE_DIR "/web/address.js");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string module = text.str();
    std::map<std::string, std::string> keys;
    const std::regex pair(R"('?([\w-]+)'?: \[?'(--[\w-]+)')");
    for (auto it = std::sregex_iterator(module.begin(), module.end(), pair); it != std::sregex_iterator(); ++it)
        keys[(*it)[1]] = (*it)[2];
    return keys;
}

TEST(StartOptions, ThePagesAddressGivesEachStartOptionItsKeyAndNamesOnlyTheGamesOptions)
{
    const std::map<std::string, std::string> keys = addressKeys();
    ASSERT_FALSE(keys.empty());
    CLI::App app;
    startTexts given;
    shellOptions options;
    addGameOptions(app, given, options);
    for (const auto &[key, name] : keys)
        EXPECT_NE(app.get_option_no_throw(name), nullptr)
            << "?" << key << " stands for " << name << ", no option of the game";
    for (const startOption &option : startOptions) {
        if (option.address == nullptr) {
            for (const auto &[key, name] : keys) EXPECT_NE(name, option.name) << "the page takes " << option.name;
            continue;
        }
        auto found = keys.find(option.address);
        ASSERT_NE(found, keys.end()) << "the page's address has no ?" << option.address << " for " << option.name;
        EXPECT_EQ(found->second, option.name) << "?" << option.address;
    }
}

} // namespace
