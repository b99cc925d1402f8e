// languageServer_test.cpp: the language server driven in memory through its streams,
// as an editor drives it: the life cycle, the findings as the author types (the
// checker's own, with their versions and ranges in either encoding), hover, inlay
// hints, quick fixes, completion, semantic tokens and "play from here", and bad
// input from which the server always goes on to answer the next message.
#include <gtest/gtest.h>

#include <sstream>

#include "serverSession.h"
#include "stageFormat/stageCheck.h"

namespace {

// The checker's own findings for a text, as (line, id, severity, message).
std::vector<std::tuple<std::size_t, std::string, int, std::string>> checkersFindings(const std::string &text)
{
    // The checker gets the path the server derives from `uri`, so any message naming the file
    // reads the same.
    std::istringstream in(text);
    std::vector<std::tuple<std::size_t, std::string, int, std::string>> found;
    for (const diagnostic &one : checkStageStream(in, "/stages/my stage.lvl").diagnostics)
        found.emplace_back(one.line - 1, one.id,
                           one.level == severity::error     ? 1
                           : one.level == severity::warning ? 2
                                                            : 3,
                           one.message);
    return found;
}

std::vector<std::tuple<std::size_t, std::string, int, std::string>> serversFindings(const json &params)
{
    std::vector<std::tuple<std::size_t, std::string, int, std::string>> found;
    for (const json &mark : params["diagnostics"]) {
        // EXPECT_EQ only records a failure and goes on, so every mark is still collected.
        EXPECT_EQ(mark["source"], "vornak-check");
        found.emplace_back(mark["range"]["start"]["line"], mark["code"], mark["severity"], mark["message"]);
    }
    return found;
}

const std::string smallStage = "# wave 1\n"
                               "Direct/100/-20/46/1/2\n"
                               "Sleep/4\n"
                               "Bullet/300/-20/10/0/3\n"
                               "\n"
                               "Core/500/-20/30/-1/2\n"
                               "Sleep/7\n";

} // namespace

TEST(LanguageServer, InitializeNamesTheEncodingItWillUse)
{
    // With nothing offered, the answer is utf-16. "utf-8" is taken even when listed second; an
    // offer of utf-32 alone, or a string instead of an array, falls back to utf-16.
    const struct {
        json offered;
        const char *encoding;
    } cases[] = {
        {json::object(), "utf-16"},
        {{{"general", {{"positionEncodings", {"utf-8"}}}}}, "utf-8"},
        {{{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}, "utf-8"},
        {{{"general", {{"positionEncodings", {"utf-32"}}}}}, "utf-16"},
        {{{"general", {{"positionEncodings", "utf-8"}}}}, "utf-16"},
    };
    for (const auto &one : cases) {
        // No messages besides the exchange that `run` wraps around them.
        session got = run({}, one.offered);
        json capabilities = got.answer(0)["result"]["capabilities"];
        EXPECT_EQ(capabilities["positionEncoding"], one.encoding) << one.offered;
        // 2 is the protocol's incremental sync; 5 token types match the legend the semantic tokens
        // test uses.
        EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);
        EXPECT_EQ(capabilities["semanticTokensProvider"]["legend"]["tokenTypes"].size(), 5u);
        EXPECT_EQ(got.exitCode, 0);
    }
}

TEST(LanguageServer, FindingsOnOpenAndAfterAnIncrementalChangeAreTheCheckersWithTheirVersions)
{
    const std::string text = "Direct/400/-20/46/0/2\nsleep 4\n";
    // Line 2 "sleep 4" becomes "sleep 4O"; a line "direct/1/2/3" is put before it.
    session got = run({opened(text, 3), changed(4, {edit(position(1, 7), position(1, 7), "O"),
                                                    edit(position(1, 0), position(1, 0), "direct/1/2/3\n")})});
    std::vector<json> published = got.published();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0]["version"], 3);
    EXPECT_EQ(published[0]["uri"], uri);
    EXPECT_EQ(serversFindings(published[0]), checkersFindings(text));
    EXPECT_EQ(published[1]["version"], 4);
    const std::string typed = "Direct/400/-20/46/0/2\ndirect/1/2/3\nsleep 4O\n";
    EXPECT_EQ(serversFindings(published[1]), checkersFindings(typed));
    // The typed text changes the findings, so the second comparison shows the server did not keep
    // the first set.
    EXPECT_NE(checkersFindings(typed), checkersFindings(text));
}

TEST(LanguageServer, AWholeTextChangeReplacesTheText)
{
    session got = run({opened("sleep 4\n"), changed(2, {{{"text", "Bullet/300/-20/10/0/3\n"}}})});
    // A change without a range replaces everything. The valid bullet line leaves no findings, so
    // "sleep 4" is gone.
    EXPECT_TRUE(got.answer(-1)["diagnostics"].empty());
}

// "Né😀/4OO/...": the tail "OO" of x starts at byte 9; in UTF-16 at 6 (é is one unit,
// the emoji two); in UTF-8 at 9.
TEST(LanguageServer, AFindingAfterNonAsciiTextIsMarkedUnderItsFaultInEitherEncoding)
{
    const std::string text = "N\xC3\xA9\xF0\x9F\x98\x80/4OO/-20/46/1/2\n";
    const struct {
        json offered;
        int start;
    } cases[] = {{json::object(), 6}, {{{"general", {{"positionEncodings", {"utf-8"}}}}}, 9}};
    for (const auto &one : cases) {
        json marks = run({opened(text)}, one.offered).answer(-1)["diagnostics"];
        ASSERT_FALSE(marks.empty());
        EXPECT_EQ(marks[0]["code"], "number-tail");
        EXPECT_EQ(marks[0]["range"]["start"], position(0, one.start)) << one.offered;
        // The range covers the two units of "OO".
        EXPECT_EQ(marks[0]["range"]["end"], position(0, one.start + 2));
    }
}

TEST(LanguageServer, AnIncrementalChangeAfterAnEmojiLandsWhereTheEditorMeant)
{
    // In UTF-16 the emoji takes characters 1 and 2: an "x" at 3 goes after it.
    session got =
        run({opened("A\xF0\x9F\x98\x80/100/-20/30/1/2\n"), changed(2, {edit(position(0, 3), position(0, 3), "x")}),
             at(1, "textDocument/hover", {{"position", position(0, 0)}})});
    // The hover quotes the name as it now stands, with the "x" right after the emoji.
    EXPECT_NE(got.answer(1)["result"]["contents"]["value"].get<std::string>().find("'A\xF0\x9F\x98\x80x'"),
              std::string::npos);
}

TEST(LanguageServer, HoverSaysWhatTheGameMakesOfTheLineAndWhenItIsRead)
{
    // Each line's time follows the waits before it: the bullet after "Sleep/4" is read at frame 2,
    // where that wait's frames 0–2 end.
    const struct {
        int line;
        std::vector<std::string> says;
    } cases[] = {
        {0, {"A comment", "no time"}},
        {1, {"An enemy 'Direct' at (100, -20)", "Size 46", "momentum (1, 2)", "fires at the ship", "frame 0 (0:00)"}},
        {2, {"A wait of 4 units (2 frames)", "frames 0\u20132 (0:00)"}},
        {3, {"A bullet at (300, -20)", "Size 10", "frame 2 (0:00)"}},
        {5, {"An enemy 'Core'", "never fires", "frame 3 (0:00)"}},
        {6, {"A wait of 7 units", "frames 3\u20136"}},
    };
    std::vector<json> hovers{opened(smallStage)};
    for (const auto &one : cases)
        hovers.push_back(at(one.line + 1, "textDocument/hover", {{"position", position(one.line, 0)}}));
    session got = run(hovers);
    for (const auto &one : cases) {
        std::string text = got.answer(one.line + 1)["result"]["contents"]["value"];
        for (const std::string &part : one.says)
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

TEST(LanguageServer, InlayHintsGiveEachWaitItsLengthFramesAndTime)
{
    session got = run({opened(smallStage), at(1, "textDocument/inlayHint",
                                              {{"range", {{"start", position(0, 0)}, {"end", position(9, 0)}}}})});
    json hints = got.answer(1)["result"];
    ASSERT_EQ(hints.size(), 2u);
    // Character 7 is the end of "Sleep/4" and of "Sleep/7", both seven characters long.
    EXPECT_EQ(hints[0]["position"], position(2, 7));
    EXPECT_EQ(hints[0]["label"], "4 units, frames 0\u20132 (0:00)");
    EXPECT_EQ(hints[1]["position"], position(6, 7));
    EXPECT_EQ(hints[1]["label"], "7 units, frames 3\u20136 (0:00)");
}

TEST(LanguageServer, EachDidYouMeanIsAQuickFixWhoseEditChecksClean)
{
    const char *slips[] = {"sleep/60",
                           "&Wait 60",
                           "Bulet/100/-20/10/0/2",
                           "direct/100/-20/46/3/1",
                           "&&Direct/100/-20/46/3/1",
                           "Shotgunner /100/-20/46/3/1",
                           "Dierct/100/-20/46/3/1",
                           "Shotguner/100/-20/46/3/1",
                           "  &Direct/100/-20/46/3/1",
                           "  &Dierct/100/-20/46/3/1",
                           "Bullet/100/-20/10/0/2,5",
                           "Bullet,100,-20,10,0,2",
                           "-- the rain --",
                           "  Sleep/120",
                           "Bullet/100/-20/10/0/2/"};
    for (const char *slip : slips) {
        std::string text = std::string(slip) + "\nBullet/100/-20/10/0/2\n";
        // The code action's context holds no diagnostics, so the server must find the fix from the
        // text itself.
        session first = run({opened(text), at(1, "textDocument/codeAction",
                                              {{"range", {{"start", position(0, 0)}, {"end", position(0, 0)}}},
                                               {"context", {{"diagnostics", json::array()}}}})});
        json actions = first.answer(1)["result"];
        ASSERT_FALSE(actions.empty()) << slip;
        EXPECT_EQ(actions[0]["kind"], "quickfix");
        json fix = actions[0]["edit"]["changes"][uri][0];
        // A type after white space and '&' keeps the '&', which then marks the line.
        if (std::string_view(slip).substr(0, 3) == "  &") {
            EXPECT_EQ(fix["newText"].get<std::string>().rfind('&', 0), 0u) << slip << " -> " << fix;
        }
        // The first quick fix goes back as an incremental change; the fixed text must check with
        // no findings.
        session fixed = run({opened(text), changed(2, {{{"range", fix["range"]}, {"text", fix["newText"]}}})});
        EXPECT_TRUE(fixed.answer(-1)["diagnostics"].empty()) << slip << " -> " << fixed.answer(-1)["diagnostics"];
    }
}

TEST(LanguageServer, PlayFromHereCarriesTheFileAndTheLine)
{
    session got = run({opened(smallStage), at(1, "textDocument/codeLens", json::object()),
                       at(2, "textDocument/codeAction",
                          {{"range", {{"start", position(2, 0)}, {"end", position(2, 0)}}},
                           {"context", {{"diagnostics", json::array()}}}})});
    json lenses = got.answer(1)["result"];
    ASSERT_EQ(lenses.size(), 2u); // the passages start at lines 2 and 6
    EXPECT_EQ(lenses[0]["command"]["command"], "vornak.playFromLine");
    EXPECT_EQ(lenses[0]["command"]["arguments"], json({"/stages/my stage.lvl", 2}));
    EXPECT_EQ(lenses[1]["command"]["arguments"], json({"/stages/my stage.lvl", 6}));
    EXPECT_EQ(lenses[1]["range"]["start"], position(5, 0));
    json action = got.answer(2)["result"].back();
    EXPECT_EQ(action["command"]["arguments"], json({"/stages/my stage.lvl", 3}));
}

TEST(LanguageServer, AFileUriIsItsPath)
{
    const struct {
        const char *uri, *file;
    } cases[] = {
        {"file:///stages/my%20stage.lvl", "/stages/my stage.lvl"},
        {"file:///c%3A/stages/a.lvl", "c:/stages/a.lvl"},
        {"file:///stages/caf%C3%A9.lvl", "/stages/caf\xC3\xA9.lvl"},
        {"file:///stages/100%.lvl", "/stages/100%.lvl"},
        {"untitled:Untitled-1", "untitled:Untitled-1"},
    };
    for (const auto &one : cases) EXPECT_EQ(fileOfUri(one.uri), one.file);
}

TEST(LanguageServer, CompletionOffersTheGamesKindsTheStagesDriftersAndAWait)
{
    // Position (4, 0) is the blank line. Position (1, 8) falls inside "100" of the Direct line.
    session got = run({opened(smallStage + "Core/1/2/3/4/5\nBulet/1/2/3/4/5\n"),
                       at(1, "textDocument/completion", {{"position", position(4, 0)}}),
                       at(2, "textDocument/completion", {{"position", position(1, 8)}})});
    std::vector<std::string> labels;
    json items = got.answer(1)["result"];
    for (const json &item : items) labels.push_back(item["label"]);
    // The game's three kinds come first, then the stage's own drifters "Bulet" and "Core", then
    // the wait.
    EXPECT_EQ(labels, (std::vector<std::string>{"Direct", "Shotgunner", "Bullet", "Bulet", "Core", "Sleep/"}));
    EXPECT_TRUE(got.answer(2)["result"].empty()); // in a number field
}

TEST(LanguageServer, SemanticTokensMarkEachLineAsTheGameReadsIt)
{
    // type 0, number 1, keyword 2, comment 3, ignored 4; modifier 1: a drifter.
    session got = run({opened("# a\nDirect/1/2x/3/4/5/note\nSleep/4\nCore/1/2/3/4/5\nsleep 4\n"),
                       at(1, "textDocument/semanticTokens/full", json::object())});
    // Each token is five numbers: line delta, start delta, length, type and modifiers.
    // "Direct/1/2x" gives 1,0,6,0,0 for Direct; 0,7,1,1,0 for "1" at character 7; 0,2,1,1,0 for
    // "2" at 9; and 0,1,1,4,0 for the ignored "x" at 10.
    std::vector<int> expected = {
        0, 0, 3, 3, 0,                                                                            // # a
        1, 0, 6, 0, 0, 0, 7, 1, 1, 0, 0, 2, 1, 1, 0, 0, 1, 1, 4, 0,                               // Direct/1/2x
        0, 2, 1, 1, 0, 0, 2, 1, 1, 0, 0, 2, 1, 1, 0, 0, 2, 4, 4, 0,                               // /3/4/5/note
        1, 0, 6, 2, 0, 0, 6, 1, 1, 0,                                                             // Sleep/4
        1, 0, 4, 0, 1, 0, 5, 1, 1, 0, 0, 2, 1, 1, 0, 0, 2, 1, 1, 0, 0, 2, 1, 1, 0, 0, 2, 1, 1, 0, // Core
        1, 0, 7, 4, 0,                                                                            // sleep 4
    };
    EXPECT_EQ(got.answer(1)["result"]["data"].get<std::vector<int>>(), expected);
}

TEST(LanguageServer, ARequestBeforeInitializeIsRefusedAndExitWithoutShutdownIsOne)
{
    // The hover arrives before initialize and is refused with -32002. Initialize is still
    // answered, and exit without shutdown gives exit code 1.
    std::istringstream in(framed(at(1, "textDocument/hover", {{"position", position(0, 0)}})) + framed(initialize()) +
                          framed(notification("exit")));
    session got = runBytes(in);
    EXPECT_EQ(got.answer(1)["error"]["code"], -32002);
    EXPECT_TRUE(got.answer(0).contains("result"));
    EXPECT_EQ(got.exitCode, 1);
}

TEST(LanguageServer, BadInputIsSkippedAndTheServerGoesOnAnswering)
{
    const std::string hover = framed(at(7, "textDocument/hover", {{"position", position(0, 0)}}));
    const struct {
        const char *name;
        std::string bytes;
        const char *logged; // in the log, or "" for an answer with an error
        int error;          // the protocol's error for request 5, or 0
    } cases[] = {
        {"a header that does not read", "Content-Lenght 12\r\n\r\n{\"id\":5}", "header line", 0},
        {"a length that is not one", "Content-Length: 1x\r\n\r\n{}", "not a length", 0},
        {"no length", "Content-Type: x\r\n\r\n", "without Content-Length", 0},
        {"a body that is not JSON", "Content-Length: 9\r\n\r\n{\"id\":5,]", "not JSON", 0},
        {"an unknown method", framed(request(5, "vornak/unknown")), "", -32601},
        {"an unknown notification", framed(notification("vornak/unknown")), "", 0},
        {"a request without a method", framed({{"jsonrpc", "2.0"}, {"id", 5}}), "", -32600},
        {"params that do not read", framed(request(5, "textDocument/hover", {{"textDocument", 3}})), "", -32602},
        {"a document that is not open",
         framed(request(5, "textDocument/hover",
                        {{"textDocument", {{"uri", "file:///x"}}}, {"position", position(0, 0)}})),
         "", -32602},
        {"a change to a document never opened",
         framed(notification("textDocument/didChange", {{"textDocument", {{"uri", "file:///x"}, {"version", 2}}},
                                                        {"contentChanges", {{{"text", "x"}}}}})),
         "not open", 0},
        {"a range past the end", framed(changed(2, {edit(position(40, 9), position(99, 0), "Core/1/1/1/1/1\n")})), "",
         0},
        {"a range ending before it starts", framed(changed(2, {edit(position(0, 4), position(0, 1), "x")})),
         "ends before it starts", 0},
    };
    for (const auto &one : cases) {
        // Each case's bytes sit between the open and hover 7, and shutdown still follows.
        std::istringstream in(framed(initialize()) + framed(opened("Sleep/4\n")) + one.bytes + hover +
                              framed(request(99, "shutdown")) + framed(notification("exit")));
        session got = runBytes(in);
        // Where `logged` is empty, find("") returns 0, so only the error code is checked.
        EXPECT_NE(got.log.find(one.logged), std::string::npos) << one.name << ": " << got.log;
        // answer(5) is not an object when no request 5 was answered; the empty object then yields
        // code 0.
        json error = got.answer(5).is_object() ? got.answer(5).value("error", json::object()) : json::object();
        EXPECT_EQ(error.value("code", 0), one.error) << one.name;
        EXPECT_TRUE(got.answer(7).contains("result")) << one.name;
        EXPECT_EQ(got.exitCode, 0) << one.name;
    }
}

TEST(LanguageServer, ARangePastTheEndIsClampedToTheEnd)
{
    session got = run({opened("Sleep/4\n"), changed(2, {edit(position(40, 9), position(99, 0), "Core/1/1/1/1/1\n")}),
                       at(1, "textDocument/hover", {{"position", position(1, 0)}})});
    EXPECT_NE(got.answer(1)["result"]["contents"]["value"].get<std::string>().find("'Core'"), std::string::npos);
}

TEST(LanguageServer, AHundredMegabyteDocumentIsRefusedWithoutBeingHeld)
{
    // 100 << 20 is 104,857,600 bytes. Initialize is still answered after them, and exit comes
    // after shutdown.
    longBody bytes(std::size_t{100} << 20,
                   framed(initialize()) + framed(request(99, "shutdown")) + framed(notification("exit")));
    std::istream in(&bytes);
    session got = runBytes(in);
    EXPECT_NE(got.log.find("past the bound"), std::string::npos) << got.log;
    EXPECT_TRUE(got.answer(0).contains("result"));
    EXPECT_EQ(got.exitCode, 0);
}
