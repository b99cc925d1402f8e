// rangeReplies_test.cpp: what the server answers for a range of lines (the author's
// page asks only for the lines in view) is its answer for the whole text, restricted
// to the lines of the range: the semantic tokens, and the waits' inlay hints after an
// edit that moves the time of every later line; and the summary line is vornak-check's.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "serverSession.h"
#include "stageFormat/printing.h"
#include "stageFormat/stageCheck.h"

namespace {

// A token as absolute numbers: line, character, length, type, modifiers.
using token = std::array<int, 5>;

std::vector<token> decoded(const json &result)
{
    std::vector<int> data = result["data"];
    std::vector<token> out;
    int line = 0, character = 0;
    for (std::size_t i = 0; i + 4 < data.size(); i += 5) {
        character = data[i] == 0 ? character + data[i + 1] : data[i + 1];
        line += data[i];
        out.push_back({line, character, data[i + 2], data[i + 3], data[i + 4]});
    }
    return out;
}

json range(int firstLine, int firstCharacter, int lastLine, int lastCharacter)
{
    return {{"start", position(firstLine, firstCharacter)}, {"end", position(lastLine, lastCharacter)}};
}

// The lines a range covers: to its end's line, less that line when it ends at its start.
bool covers(const json &range, int line)
{
    int first = range["start"]["line"], last = range["end"]["line"];
    if (range["end"]["character"] == 0 && last > first) --last;
    return line >= first && line <= last;
}

// Lines of each kind, with an emoji (two UTF-16 units) before a slip, and a lone CR that
// runs a spawn line of the game's over two of the editor's.
const std::string mixedStage = "# wave \xF0\x9F\x8C\x8A one\n"
                               "Direct/100/-20/46/1/2\n"
                               "Sleep/4\n"
                               "\xF0\x9F\x8C\x8A Bulet/300/-20/10/0/3\n"
                               "Core/1/2\r/3/4/5\n"
                               "\n"
                               "&Bullet/300/-20/10/0/3/tail\n"
                               "Sleep/7x\n"
                               "Shotgunner/500/-20/30/-1/2\n"
                               "Sleep/3\n";

const json ranges[] = {range(0, 0, 12, 0), range(0, 0, 0, 0),  range(2, 0, 5, 0),
                       range(3, 4, 3, 9),  range(4, 0, 5, 0),  range(5, 0, 6, 3),
                       range(7, 0, 11, 0), range(9, 0, 40, 0), range(40, 0, 41, 0)};

} // namespace

TEST(RangeReplies, TheServerOffersTokensForARange)
{
    json capabilities = run({}).answer(0)["result"]["capabilities"]["semanticTokensProvider"];
    EXPECT_EQ(capabilities["full"], true);
    EXPECT_EQ(capabilities["range"], true);
}

TEST(RangeReplies, TheTokensOfARangeAreTheWholeTextsOnItsLines)
{
    for (json encoding : {json::object(), json{{"general", {{"positionEncodings", {"utf-8"}}}}}}) {
        std::vector<json> asked = {opened(mixedStage), at(1, "textDocument/semanticTokens/full", json::object())};
        for (std::size_t i = 0; i < std::size(ranges); ++i)
            asked.push_back(at(static_cast<int>(i) + 2, "textDocument/semanticTokens/range", {{"range", ranges[i]}}));
        session got = run(asked, encoding);
        std::vector<token> whole = decoded(got.answer(1)["result"]);
        ASSERT_GT(whole.size(), 30u);
        for (std::size_t i = 0; i < std::size(ranges); ++i) {
            std::vector<token> expected;
            for (const token &one : whole)
                if (covers(ranges[i], one[0])) expected.push_back(one);
            EXPECT_EQ(decoded(got.answer(static_cast<int>(i) + 2)["result"]), expected) << ranges[i] << encoding;
        }
    }
}

TEST(RangeReplies, TheHintsOfARangeAreTheWholeTextsOnItsLinesAfterAnEditMovesTheTime)
{
    // A wait of 4 made 40 on line 3: every later wait is read 18 frames later.
    std::vector<json> asked = {opened(mixedStage), changed(2, {edit(position(2, 7), position(2, 7), "0")}),
                               at(1, "textDocument/inlayHint", {{"range", range(0, 0, 12, 0)}})};
    for (std::size_t i = 0; i < std::size(ranges); ++i)
        asked.push_back(at(static_cast<int>(i) + 2, "textDocument/inlayHint", {{"range", ranges[i]}}));
    session got = run(asked);
    json whole = got.answer(1)["result"];
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[1]["label"], "7 units, frames 22\u201325 (0:00)");
    for (std::size_t i = 0; i < std::size(ranges); ++i) {
        json expected = json::array();
        for (const json &hint : whole)
            if (covers(ranges[i], hint["position"]["line"])) expected.push_back(hint);
        EXPECT_EQ(got.answer(static_cast<int>(i) + 2)["result"], expected) << ranges[i];
    }
}

TEST(RangeReplies, TheSummaryIsTheLineVornakCheckPrintsUnderTheNameGiven)
{
    session got = run({opened(mixedStage), changed(2, {edit(position(2, 7), position(2, 7), "0")}),
                       at(1, "vornak/summary", {{"name", "mine.lvl"}}), at(2, "vornak/summary", json::object())});
    std::string edited = mixedStage;
    edited.insert(edited.find("Sleep/4") + 7, "0");
    std::istringstream in(edited);
    stageSummary summary = checkStageStream(in, "mine.lvl").summary;
    std::ostringstream line;
    printSummary(line, "mine.lvl", summary, false);
    json named = got.answer(1)["result"];
    EXPECT_EQ(named["line"].get<std::string>() + '\n', line.str());
    EXPECT_EQ(named["frames"], summary.frames);
    EXPECT_EQ(named["errors"], summary.errors);
    EXPECT_EQ(got.answer(2)["result"]["line"].get<std::string>().rfind("/stages/my stage.lvl: ", 0), 0u);
}
