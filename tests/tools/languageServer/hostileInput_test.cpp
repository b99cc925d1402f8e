// hostileInput_test.cpp: the language server under what a hostile or unlucky client
// writes: messages nested too deep or holding too many values, bodies that are not
// JSON, lengths never delivered, positions that are no positions, change lists that
// go wrong half way, documents past the bounds, and messages after shutdown. Each
// request is answered, nothing is taken for something else, and the server goes on.
#include <gtest/gtest.h>

#include "serverSession.h"
#include "tools/languageServer/serverBounds.h"

namespace {

// nested(3) gives "[[[]]]": depth opening brackets then as many closing, a valid JSON array nested
// depth levels deep.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// line and character are spliced in as raw text, so a value such as 1.5 or 18446744073709551616
// reaches the server exactly as written, not through the json library's number types.
std::string hoverAt(const std::string &line, const std::string &character = "0")
{
    return framedText(R"({"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":{"textDocument":{"uri":")" +
                      uri + R"("},"position":{"line":)" + line + R"(,"character":)" + character + "}}}");
}

// manyValues(3) gives params [{},{},{}]; the loop starts at 1 because the first {} is already in
// the opening string, so even a count of 0 yields one value.
std::string manyValues(std::size_t count)
{
    std::string body = R"({"jsonrpc":"2.0","method":"vornak/unknown","params":[{})";
    for (std::size_t i = 1; i < count; ++i) body += ",{}";
    return framedText(body + "]}");
}

json range(json start, json end) { return {{"start", std::move(start)}, {"end", std::move(end)}}; }

// The server's whole exchange: initialize, `first`, an open of `text`, `bytes`, a
// hover (id 7), shutdown and exit.
session exchange(const std::string &bytes, const std::string &text = "Core/1/2/3/4/5\n", const std::string &first = "")
{
    // `first` goes before initialize so a case can test what arrives before it; the hover with id
    // 7 after the hostile bytes shows whether the server still reads the next framed message.
    std::istringstream in(first + framed(initialize()) + framed(opened(text)) + bytes +
                          framed(at(7, "textDocument/hover", {{"position", position(0, 0)}})) +
                          framed(request(99, "shutdown")) + framed(notification("exit")));
    return runBytes(in);
}

} // namespace

TEST(LanguageServer, HostileMessagesAreRefusedWithTheProtocolsErrorAndTheServerGoesOn)
{
    // 131,728 levels is far past the 64 the expected message names, and the message carries no id.
    const std::string deepParams =
        framedText(R"({"jsonrpc":"2.0","method":"vornak/unknown","params":)" + nested(131728) + "}");
    const struct {
        const char *name;
        std::string bytes, first; // after the open, and before initialize
        int error;                // answered to request 5 or without an id
        const char *says;         // in the error's message
    } cases[] = {
        {"params nested 131,728 deep before initialize", "", deepParams, -32600, "nested deeper than 64"},
        {"params nested 131,728 deep", deepParams, "", -32600, "nested deeper than 64"},
        {"an id nested 66,363 deep",
         framedText(R"({"jsonrpc":"2.0","id":)" + nested(66363) + R"(,"method":"textDocument/hover"})"), "", -32600,
         "nested deeper than 64"},
        {"a body that is not UTF-8",
         framedText("{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"vornak/unknown\",\"params\":\"\xff\xfe\"}"), "", -32700,
         "not JSON"},
        {"a number past a double's range",
         framedText(R"({"jsonrpc":"2.0","id":5,"method":"vornak/unknown","params":{"x":1e400}})"), "", -32700,
         "number overflow"},
        {"a length of 18 digits, never delivered", "Content-Length: 999999999999999999\r\n\r\n", "", -32600,
         "past the bound"},
        {"more values than a message may hold", manyValues(mostValues + 1), "", -32600, "values"},
        {"a line of -1", hoverAt("-1"), "", -32602, "line is -1, not a whole number from 0 to 2147483647"},
        {"a line of 1.5", hoverAt("1.5"), "", -32602, "line is 1.5, not a whole number"},
        {"a line of 2^64", hoverAt("18446744073709551616"), "", -32602, "line is 1.8446744073709552e+19, not"},
        {"a line of 2^31", hoverAt("2147483648"), "", -32602, "line is 2147483648, not"},
        {"a character of -1", framed(at(5, "textDocument/completion", {{"position", position(0, -1)}})), "", -32602,
         "character is -1, not"},
        {"a range ending on line 1e10",
         framed(
             at(5, "textDocument/codeAction", {{"range", range(position(0, 0), {{"line", 1e10}, {"character", 0}})}})),
         "", -32602, "line is 10000000000.0, not"},
        {"an inlay hint range with a line that is a string",
         framed(at(5, "textDocument/inlayHint", {{"range", range({{"line", "0"}, {"character", 0}}, position(0, 0))}})),
         "", -32602, "line is a string, not"},
    };
    // Each case runs through a whole exchange. The answer to hover 7 proves the hostile bytes
    // swallowed nothing after them, and exit code 0 shows shutdown was still seen before exit.
    for (const auto &one : cases) {
        session got = exchange(one.bytes, "Core/1/2/3/4/5\n", one.first);
        json error = got.errorOf(5);
        // value("code", 0) gives 0 when there is no error at all, so a missing refusal fails the
        // check instead of throwing.
        EXPECT_EQ(error.value("code", 0), one.error) << one.name;
        EXPECT_NE(error.value("message", "").find(one.says), std::string::npos) << one.name << ": " << error;
        EXPECT_TRUE(got.answer(7).contains("result")) << one.name;
        EXPECT_EQ(got.exitCode, 0) << one.name;
    }
}

TEST(LanguageServer, AChangeListIsAppliedWholeOrNotAtAllAndARefusalIsToldToTheClient)
{
    // The good change inserts "A" at the very start. Each case sends it first and a bad one
    // second, so a list applied only in part would leave "ACore".
    const json good = edit(position(0, 0), position(0, 0), "A");
    const struct {
        json bad;
        const char *says;
    } cases[] = {
        {edit(position(-1, 0), position(0, 0), "B"), "change 2 of 2: line is -1"},
        {edit(json{{"line", 0}, {"character", 1.5}}, position(0, 2), "B"), "change 2 of 2: character is 1.5"},
        {edit(position(0, 4), position(0, 1), "B"), "change 2 of 2: a range that ends before it starts"},
        {{{"range", range(position(0, 0), position(0, 0))}, {"text", 7}}, "change 2 of 2: text is 7, not a string"},
        {{{"range", range(position(0, 0), position(0, 0))}}, "change 2 of 2: no text"},
        {{{"text", std::string(largestDocument + 1, 'x')}}, "change 2 of 2: a text longer than"},
    };
    for (const auto &one : cases) {
        // The change list goes out as version 2 of a document opened as version 1.
        session got = exchange(framed(changed(2, {good, one.bad})));
        // 'Core', not 'ACore': the good first change went with the bad second.
        std::string hover = got.answer(7)["result"]["contents"]["value"];
        EXPECT_NE(hover.find("'Core'"), std::string::npos) << one.says << ": " << hover;
        // Only one set of findings is published, the open's, so a refused list publishes nothing
        // new.
        ASSERT_EQ(got.published().size(), 1u) << one.says;
        std::vector<json> told = got.paramsOf("window/showMessage");
        ASSERT_EQ(told.size(), 1u) << one.says;
        std::string message = told[0]["message"];
        EXPECT_NE(message.find(one.says), std::string::npos) << message;
        // The message tells the client the findings still stand for the opened version 1.
        EXPECT_NE(message.find("still those of version 1"), std::string::npos) << message;
    }
}

TEST(LanguageServer, ADocumentPastTheBoundsIsRefusedWithAFindingThatSaysWhy)
{
    std::vector<json> many;
    for (std::size_t i = 0; i < mostOpenDocuments; ++i)
        many.push_back(notification(
            "textDocument/didOpen",
            {{"textDocument", {{"uri", "file:///" + std::to_string(i)}, {"version", 1}, {"text", "Sleep/1"}}}}));
    many.push_back(opened("Core/1/2/3/4/5\n", 4));
    const struct {
        const char *name;
        std::vector<json> messages;
        std::string says;
    } cases[] = {
        {"a text past the bound",
         {opened(std::string(largestDocument + 1, '#'), 4)},
         "larger than " + std::to_string(largestDocument >> 20) + " MiB, far more than a stage"},
        {"one document more than the server keeps", many,
         std::to_string(mostOpenDocuments) + " files are open already"},
    };
    for (const auto &one : cases) {
        // This is a copy so hover 5 can be appended without changing the case.
        std::vector<json> messages = one.messages;
        messages.push_back(at(5, "textDocument/hover", {{"position", position(0, 0)}}));
        session got = run(messages);
        // answer(-1) gives the findings published for the document. Even a refused document gets
        // one "not-checked" finding under its own uri and version.
        json mine = got.answer(-1);
        EXPECT_EQ(mine["uri"], uri) << one.name;
        EXPECT_EQ(mine["version"], 4) << one.name;
        ASSERT_EQ(mine["diagnostics"].size(), 1u) << one.name;
        EXPECT_EQ(mine["diagnostics"][0]["code"], "not-checked");
        EXPECT_NE(mine["diagnostics"][0]["message"].get<std::string>().find(one.says), std::string::npos)
            << mine["diagnostics"][0]["message"];
        EXPECT_EQ(got.answer(5)["error"]["code"], -32602) << one.name; // it is not open
    }
}

// Six bytes a control byte: a document at the bound in its longest escapes still
// reads, and is checked.
TEST(LanguageServer, ADocumentAtTheBoundInItsLongestEscapesIsChecked)
{
    // The body is `start`, then `count` copies of `piece`, then `end`. The '#' at the end of
    // `start` is the text's first character.
    const std::string start = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" +
                              uri + R"(","languageId":"vornak","version":3,"text":"#)";
    const std::string end = "\"}}}";
    const std::string piece = "\\u0001";
    std::size_t count = largestDocument - 1, length = start.size() + count * piece.size() + end.size();
    longBody bytes(framed(initialize()) + "Content-Length: " + std::to_string(length) + "\r\n\r\n" + start, piece,
                   count,
                   end + framed(at(7, "textDocument/hover", {{"position", position(0, 0)}})) +
                       framed(request(99, "shutdown")) + framed(notification("exit")));
    // longBody serves as the istream's buffer.
    std::istream in(&bytes);
    session got = runBytes(in);
    // No "skipped" in the log means the body was read whole, not dropped for its byte size.
    EXPECT_EQ(got.log.find("skipped"), std::string::npos) << got.log;
    EXPECT_EQ(got.answer(-1)["version"], 3);
    EXPECT_NE(got.answer(7)["result"]["contents"]["value"].get<std::string>().find("A comment"), std::string::npos);
}

TEST(LanguageServer, OnlyTheFirstThousandFindingsGoOutAndOneMoreCountsTheRest)
{
    std::string text;
    // The 1,500 "did you mean" findings plus the one for a stage that spawns nothing make 1,501.
    // With a thousand shown, 501 are left out, the number the last mark gives.
    for (int i = 0; i < 1500; ++i) text += "sleep 4\n"; // one "did you mean" each, and the stage spawns nothing
    session got = run({opened(text), at(1, "textDocument/codeAction",
                                        {{"range", range(position(1400, 0), position(1400, 0))},
                                         {"context", {{"diagnostics", json::array()}}}})});
    json marks = got.answer(-1)["diagnostics"];
    // The mostPublished findings come first, then one extra mark that counts the rest.
    ASSERT_EQ(marks.size(), mostPublished + 1);
    // There is one finding per line, in line order, so the last one shown sits on line
    // mostPublished - 1.
    EXPECT_EQ(marks[mostPublished - 1]["range"]["start"]["line"], mostPublished - 1);
    json last = marks[mostPublished];
    EXPECT_EQ(last["code"], "more-findings");
    EXPECT_EQ(last["severity"], 3);
    EXPECT_EQ(last["range"]["start"]["line"], mostPublished);
    EXPECT_EQ(last["message"].get<std::string>().rfind("501 more findings from here on are not shown", 0), 0u);
    // A finding left out still has its quick fix.
    json actions = got.answer(1)["result"];
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0]["kind"], "quickfix");
    EXPECT_EQ(actions[0]["edit"]["changes"][uri][0]["range"]["start"]["line"], 1400);
}

TEST(LanguageServer, AfterShutdownOnlyExitCounts)
{
    // The open, change and hover all arrive after shutdown.
    std::istringstream in(framed(initialize()) + framed(request(1, "shutdown")) + framed(opened("sleep 4\n")) +
                          framed(changed(2, {{{"text", "sleep 5\n"}}})) +
                          framed(at(2, "textDocument/hover", {{"position", position(0, 0)}})) +
                          framed(notification("exit")));
    session got = runBytes(in);
    // Nothing is published, since the open after shutdown is not taken. Hover 2 is refused with
    // -32600, and exit after shutdown gives 0.
    EXPECT_TRUE(got.published().empty());
    EXPECT_EQ(got.answer(2)["error"]["code"], -32600);
    EXPECT_EQ(got.exitCode, 0);
}

TEST(LanguageServer, AClosedDocumentsMarksGoWithIt)
{
    session got = run({opened("sleep 4\n"), notification("textDocument/didClose", {{"textDocument", {{"uri", uri}}}}),
                       at(1, "textDocument/hover", {{"position", position(0, 0)}})});
    std::vector<json> published = got.published();
    // The second publish is an empty list for the same uri, which clears the closed document's
    // marks in the client.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_FALSE(published[0]["diagnostics"].empty());
    EXPECT_EQ(published[1]["uri"], uri);
    EXPECT_TRUE(published[1]["diagnostics"].empty());
    // After the close, the document is no longer open, so the hover is refused with -32602.
    EXPECT_EQ(got.answer(1)["error"]["code"], -32602);
}

// A change list as long as the bound on a message's values allows for, with each
// change's rangeLength as VS Code sends it.
TEST(LanguageServer, AHundredThousandChangesInOneMessageAreAllApplied)
{
    json changes = json::array();
    for (int i = 0; i < 100000; ++i) {
        json change = i % 2 == 0 ? edit(position(1, 0), position(1, 0), "x") : edit(position(1, 0), position(1, 1), "");
        change["rangeLength"] = i % 2;
        changes.push_back(std::move(change));
    }
    // The last change puts "sleep 4\n" before "Sleep/4", giving exactly the text that `fresh`
    // opens.
    changes.push_back(edit(position(1, 0), position(1, 0), "sleep 4\n"));
    const std::string text = "Core/1/2/3/4/5\nSleep/4\n";
    json edited = run({opened(text), changed(2, std::move(changes))}).answer(-1);
    // `fresh` opens as version 2, the version of the change above, so the whole published params,
    // version included, can be compared.
    json fresh = run({opened("Core/1/2/3/4/5\nsleep 4\nSleep/4\n", 2)}).answer(-1);
    EXPECT_EQ(edited, fresh);
    // The findings are not empty, so the equality above is not between two empty lists.
    EXPECT_FALSE(fresh["diagnostics"].empty());
}
