// incrementalCheck_test.cpp: the server reads a change again only from the walk point
// before it, and stops where the walk goes on as it went before; whatever was typed,
// its findings, timeline and summary are those of the text checked afresh.
#include <gtest/gtest.h>

#include <string>

#include "serverSession.h"

namespace {

// Waves of paired bullets, an enemy and a wait, with a slip every so often: long enough
// for many walk points, and with pairs that a change of one unit would break.
std::string wavesStage(int waves)
{
    std::string text;
    for (int i = 0; i < waves; ++i) {
        text += "# wave " + std::to_string(i) + "\n";
        text += "Bullet/" + std::to_string(100 + i % 500) + "/-20/10/0/3\n";
        text += "&Bullet/" + std::to_string(600 - i % 500) + "/-20/10/0/3\n";
        text += i % 7 == 0 ? "direct/200/-20/46/0/2\n" : "Direct/200/-20/46/0/2\n";
        text += "Sleep/" + std::to_string(2 + 2 * (i % 3)) + "\n";
    }
    return text;
}

// Every line a slip: far more findings than the server publishes.
std::string slipsStage(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i) text += i % 2 == 0 ? "bullet/1/2/3/4/5\n" : "Sleep/2\n";
    return text;
}

// What the server says of its document: the findings published last, every wait's
// hint and the summary.
json said(const session &got, int hintsId, int summaryId)
{
    json findings = got.answer(-1);
    findings.erase("version");
    return {findings, got.answer(hintsId)["result"], got.answer(summaryId)["result"]};
}

json wholeText = {{"start", position(0, 0)}, {"end", position(100000, 0)}};

} // namespace

TEST(IncrementalCheck, EachChangeSaysWhatAFreshCheckOfItsTextSays)
{
    const std::string waves = wavesStage(1200), slips = slipsStage(4000);
    const struct {
        const char *what;
        const std::string &text;
        std::vector<json> changes; // one didChange each, in turn
    } cases[] = {
        {"a digit in a spawn's number", waves, {edit(position(3001, 9), position(3001, 9), "5")}},
        {"a wait made longer, which moves every later line", waves, {edit(position(3004, 7), position(3004, 7), "0")}},
        {"a wait made one unit longer, which breaks every later pair",
         waves,
         {edit(position(3004, 6), position(3004, 7), "3")}},
        {"a slip typed and taken out again",
         waves,
         {edit(position(3001, 0), position(3001, 0), "x"), edit(position(3001, 0), position(3001, 1), "")}},
        {"a line put in", waves, {edit(position(3002, 0), position(3002, 0), "Bullet/1/2/3/4/5\n")}},
        {"a line taken out", waves, {edit(position(3002, 0), position(3003, 0), "")}},
        {"two lines joined", waves, {edit(position(3001, 21), position(3002, 0), "")}},
        {"an '&' taken from a pair", waves, {edit(position(3002, 0), position(3002, 1), "")}},
        {"a change at the start of a walk point's line", waves, {edit(position(512, 0), position(512, 0), "#")}},
        {"a change at the end of the line before one", waves, {edit(position(511, 7), position(511, 7), "0")}},
        {"the first line and the last",
         waves,
         {edit(position(0, 0), position(0, 0), "Sleep/1\n"), edit(position(6000, 0), position(6000, 0), "Sleep/9\n")}},
        {"a whole new text", waves, {{{"text", "bullet/1/2/3/4/5\nSleep/3\n"}}}},
        {"every spawn but one taken out, then that one",
         waves,
         {edit(position(5, 0), position(6001, 0), ""), edit(position(0, 0), position(5, 0), "Sleep/4\n")}},
        {"a slip mended past the findings published", slips, {edit(position(3000, 0), position(3000, 1), "B")}},
        {"a slip mended among them", slips, {edit(position(10, 0), position(10, 1), "B")}},
        {"a slip typed among them", slips, {edit(position(11, 0), position(11, 1), "s")}},
    };
    for (const auto &one : cases) {
        std::vector<json> messages = {opened(one.text)};
        std::string typed = one.text;
        int version = 1;
        for (const json &change : one.changes) {
            messages.push_back(changed(++version, {change}));
            textChange where;
            ASSERT_EQ(applyChanges(typed, json::array({change}), positionEncoding::utf16, where), "") << one.what;
        }
        std::vector<json> questions = {at(1, "textDocument/inlayHint", {{"range", wholeText}}),
                                       at(2, "vornak/summary", json::object())};
        messages.insert(messages.end(), questions.begin(), questions.end());
        session edited = run(messages);
        std::vector<json> afresh = {opened(typed)};
        afresh.insert(afresh.end(), questions.begin(), questions.end());
        session fresh = run(afresh);
        ASSERT_FALSE(fresh.answer(-1)["diagnostics"].empty()) << one.what;
        EXPECT_EQ(said(edited, 1, 2), said(fresh, 1, 2)) << one.what;
    }
}
