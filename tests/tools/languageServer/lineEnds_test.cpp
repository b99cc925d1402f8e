// lineEnds_test.cpp: the editor's lines and the game's. The protocol ends a line at
// a LF, a CR LF or a lone CR, and so do the server's positions; the game ends one only
// at a LF, so a lone CR makes it read two of the editor's lines as one, and a finding
// says so. Findings, hover, edits and colours all land on the editor's lines.
#include <gtest/gtest.h>

#include "serverSession.h"

namespace {

// The lengths of a text's lines as an editor counts them (its text here is ASCII).
std::vector<std::size_t> editorLineLengths(const std::string &text)
{
    std::vector<std::size_t> lengths{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') {
            ++lengths.back();
            continue;
        }
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        lengths.push_back(0);
    }
    return lengths;
}

bool withinLines(const json &place, const std::vector<std::size_t> &lengths)
{
    std::size_t line = place["line"];
    return line < lengths.size() && place["character"].get<std::size_t>() <= lengths[line];
}

} // namespace

TEST(LanguageServer, AFindingStaysOnTheEditorsLinesAndALoneCrIsNamed)
{
    const struct {
        std::string text;
        int joinedLine;      // the editor's line (from 0) that the finding marks
        const char *message; // its tail
    } cases[] = {
        {"Sleep/4\rsleep 4O\n", 1, "it reads lines 1 and 2 as one, its line 1"},
        {"# a\r\nDirect/1/2/3/4/5\rBulet/1/2\r/3/4/5\nsleep 4\n", 2, "it reads lines 2 to 4 as one, its line 2"},
        {"Sleep/4\r\rCore/1/2/3/4/5\nsleep/4\n", 1, "it reads lines 1 to 3 as one, its line 1"},
        {"Core/1/2/3/4/5\nSleep/4\r", 2, "it reads lines 2 and 3 as one, its line 2"},
    };
    for (const auto &one : cases) {
        std::vector<std::size_t> lengths = editorLineLengths(one.text);
        json marks = run({opened(one.text)}).answer(-1)["diagnostics"];
        int named = 0;
        for (const json &mark : marks) {
            EXPECT_TRUE(withinLines(mark["range"]["start"], lengths)) << mark << " in " << json(one.text);
            EXPECT_TRUE(withinLines(mark["range"]["end"], lengths)) << mark << " in " << json(one.text);
            if (mark["code"] != "lone-carriage-return") continue;
            ++named;
            EXPECT_EQ(mark["severity"], 2);
            EXPECT_EQ(mark["range"]["start"], position(one.joinedLine, 0));
            std::string message = mark["message"];
            EXPECT_EQ(message.rfind("a carriage return without a line feed ends a line for the editor, not for the "
                                    "game: ",
                                    0),
                      0u);
            EXPECT_EQ(message.substr(message.size() - std::string(one.message).size()), one.message);
        }
        EXPECT_EQ(named, 1) << json(one.text);
    }
}

TEST(LanguageServer, HoverOnALineAfterALoneCrSaysWhatTheGameReadsThere)
{
    session got = run({opened("Sleep/4\rCore/1/2/3/4/5\rBullet/1/2/3/4/5"),
                       at(1, "textDocument/hover", {{"position", position(2, 0)}}),
                       at(2, "textDocument/hover", {{"position", position(3, 0)}})});
    json hover = got.answer(1)["result"];
    ASSERT_TRUE(hover.is_object()) << got.answer(1);
    std::string text = hover["contents"]["value"];
    EXPECT_EQ(text.rfind("A wait of 4 units", 0), 0u) << text;
    EXPECT_NE(text.find("The game reads lines 1 to 3 as one, its line 1"), std::string::npos) << text;
    EXPECT_EQ(hover["range"], json({{"start", position(2, 0)}, {"end", position(2, 16)}}));
    EXPECT_TRUE(got.answer(2)["result"].is_null()); // past the last line
}

// The same text opened afresh gives the same findings as the edits that made it.
TEST(LanguageServer, AnEditAfterALoneCrLandsWhereTheEditorMeant)
{
    const struct {
        std::string text;
        json change;
        std::string typed;
    } cases[] = {
        {"Sleep/4\rDirect/1/2/3/4/5\nSleep/4\n", edit(position(1, 0), position(1, 0), "x"),
         "Sleep/4\rxDirect/1/2/3/4/5\nSleep/4\n"},
        {"Sleep/4\rDirect/1/2/3/4/5\nSleep/4\n", edit(position(1, 0), position(1, 0), "\n"),
         "Sleep/4\r\nDirect/1/2/3/4/5\nSleep/4\n"},
        {"a\r\rb\r\nc", edit(position(2, 1), position(3, 0), "Core/1/2/3/4/5"), "a\r\rbCore/1/2/3/4/5c"},
        {"Sleep/4\r", edit(position(1, 0), position(1, 0), "Sleep/5"), "Sleep/4\rSleep/5"},
    };
    for (const auto &one : cases) {
        json edited = run({opened(one.text), changed(2, {one.change})}).answer(-1);
        json fresh = run({opened(one.typed, 2)}).answer(-1);
        EXPECT_EQ(edited, fresh) << json(one.text) << " + " << one.change;
    }
}

TEST(LanguageServer, ATokenOverALoneCrIsSplitAtItAndNoneRunsPastALine)
{
    // comment 3, type 0, number 1, ignored 4.
    session got =
        run({opened("# a\rb\nDirect/1/2\r/3/4/5\n"), at(1, "textDocument/semanticTokens/full", json::object())});
    std::vector<int> expected = {
        0, 0, 3, 3, 0, 1, 0, 1, 3, 0,                // # a, b
        1, 0, 6, 0, 0, 0, 7, 1, 1, 0, 0, 2, 1, 1, 0, // Direct/1/2
        1, 1, 1, 1, 0, 0, 2, 1, 1, 0, 0, 2, 1, 1, 0, // /3/4/5
    };
    EXPECT_EQ(got.answer(1)["result"]["data"].get<std::vector<int>>(), expected);
}
