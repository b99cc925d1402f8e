// Reading a trace back: every call that the trace defines, strings with every
// escape, the float spellings, and bad lines with their line and column.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "traceReader.h"

namespace {

// A field as the tests write it: a string, or a number with whether it is whole.
struct want {
    // Chooses which member expectFields compares: the text when true, the number when false; the
    // other member is filled with a placeholder and never looked at.
    bool isText;
    std::string text;
    // Compared exactly with EXPECT_EQ, so the reader must give the same double as the C++ literal,
    // e.g. 0.200000003; a NaN is matched by std::isnan instead, as NaN equals nothing.
    double number;
};
// Builds an expected string field; the number is left at 0 and ignored.
want s(std::string text) { return {true, std::move(text), 0}; }
// Builds an expected number field; the text is left empty and ignored.
want n(double number) { return {false, "", number}; }

void expectFields(const traceCall &call, const std::vector<want> &fields, const std::string &line)
{
    // The count is asserted first so that indexing call.fields in the loop stays in range; a
    // failed ASSERT returns from this helper only, and the caller moves on to its next case.
    ASSERT_EQ(call.fields.size(), fields.size()) << line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(call.fields[i].isText, fields[i].isText) << line << " field " << i;
        // The expected field's kind picks the comparison, so a NaN in the written line is checked
        // with isnan rather than ==.
        if (fields[i].isText)
            EXPECT_EQ(call.fields[i].text, fields[i].text) << line << " field " << i;
        else if (std::isnan(fields[i].number))
            EXPECT_TRUE(std::isnan(call.fields[i].number)) << line << " field " << i;
        else
            EXPECT_EQ(call.fields[i].number, fields[i].number) << line << " field " << i;
    }
}

} // namespace

TEST(TraceReading, EveryCallOfTheTrace)
{
    struct {
        std::string line, name;
        std::vector<want> fields;
    } cases[] = {
        {R"(InitWindow 800 960 "Vornak")", "InitWindow", {n(800), n(960), s("Vornak")}},
        {"InitAudioDevice", "InitAudioDevice", {}},
        {"CloseAudioDevice", "CloseAudioDevice", {}},
        {R"(LoadTexture "resources/playerIdle.png" 64 96)",
         "LoadTexture",
         {s("resources/playerIdle.png"), n(64), n(96)}},
        {R"(LoadTexture "resources/gone.png" 0 0)", "LoadTexture", {s("resources/gone.png"), n(0), n(0)}},
        {R"(LoadSound "resources/shoot.wav")", "LoadSound", {s("resources/shoot.wav")}},
        {R"(LoadFontEx "resources/MagicDecimal.ttf" 36 512)",
         "LoadFontEx",
         {s("resources/MagicDecimal.ttf"), n(36), n(512)}},
        {R"(SetSoundVolume "resources/shoot.wav" 0.200000003)",
         "SetSoundVolume",
         {s("resources/shoot.wav"), n(0.200000003)}},
        {"SetTargetFPS 60", "SetTargetFPS", {n(60)}},
        {"SetExitKey 0", "SetExitKey", {n(0)}},
        {"frame 12", "frame", {n(12)}},
        {"BeginDrawing", "BeginDrawing", {}},
        {"EndDrawing", "EndDrawing", {}},
        {"ClearBackground 0 0 0 255", "ClearBackground", {n(0), n(0), n(0), n(255)}},
        {R"(DrawTexturePro "resources/enemyShot.png" 0 0 10 10 302.5 -0.5 10 10 5 5 0 255 255 255 255)",
         "DrawTexturePro",
         {s("resources/enemyShot.png"), n(0), n(0), n(10), n(10), n(302.5), n(-0.5), n(10), n(10), n(5), n(5), n(0),
          n(255), n(255), n(255), n(255)}},
        {R"(DrawTexturePro "" 0 0 nan inf 1 -inf 2 1e+10 0 0 0 255 255 255 255)",
         "DrawTexturePro",
         {s(""), n(0), n(0), n(NAN), n(INFINITY), n(1), n(-INFINITY), n(2), n(1e10), n(0), n(0), n(0), n(255), n(255),
          n(255), n(255)}},
        {"DrawCircle 400 800 20 230 41 55 255", "DrawCircle", {n(400), n(800), n(20), n(230), n(41), n(55), n(255)}},
        {R"(DrawTextEx "Score: 000000000" 10 10 20 3 253 249 0 255)",
         "DrawTextEx",
         {s("Score: 000000000"), n(10), n(10), n(20), n(3), n(253), n(249), n(0), n(255)}},
        {R"(PlaySound "resources/select.wav")", "PlaySound", {s("resources/select.wav")}},
        {"CloseWindow", "CloseWindow", {}},
        {"DrawRectangle -5 10 300 20 0 0 0 128",
         "DrawRectangle",
         {n(-5), n(10), n(300), n(20), n(0), n(0), n(0), n(128)}},
        {"DrawRectangleLines 1 2 3 4 5 6 7 8", "DrawRectangleLines", {n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8)}},
        // A call the trace does not define: its fields are read as they come.
        {R"(DrawPoly "x" 1.5 -2)", "DrawPoly", {s("x"), n(1.5), n(-2)}},
    };
    // One call is reused for every case, so parseTraceLine must replace the earlier fields: after
    // DrawTexturePro's 16 fields, the next case's field count would fail if they piled up.
    traceCall call;
    for (const auto &c : cases) {
        // ASSERT_NO_THROW ends the whole test at the first line that throws, since the checks
        // after it would read a stale call.
        ASSERT_NO_THROW(parseTraceLine(c.line, 1, call)) << c.line;
        EXPECT_EQ(call.name, c.name) << c.line;
        expectFields(call, c.fields, c.line);
    }
}

// Each written string is put after PlaySound, which takes one string field, and text(0) gives back
// its decoded bytes.
TEST(TraceReading, StringsWithEveryEscape)
{
    struct {
        // The text is the bytes the escapes stand for; the case holding a NUL builds it with an
        // explicit length of 4, since a plain C string would end at the NUL.
        std::string written, text;
    } cases[] = {
        {R"("")", ""},
        {R"("a\\b")", "a\\b"},
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("l\nc\rt\t")", "l\nc\rt\t"},
        {R"("\x00\x01\x1f\x7f")", std::string("\0\x01\x1f\x7f", 4)},
        {"\"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0 \xff\"", "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0 \xff"},
        {R"("a b  c")", "a b  c"},
    };
    traceCall call;
    for (const auto &c : cases) {
        ASSERT_NO_THROW(parseTraceLine("PlaySound " + c.written, 1, call)) << c.written;
        EXPECT_EQ(call.text(0), c.text) << c.written;
    }
}

TEST(TraceReading, BadLinesNameTheirColumn)
{
    struct {
        std::string line;
        int column;
        std::string says;
    } cases[] = {
        {"", 1, "empty line"},
        {" frame 1", 1, "not a trace line"},
        {"# a comment", 1, "not a trace line"},
        {"frame  1", 7, "empty field"},
        {"frame 1 ", 9, "empty field"},
        {"frame 1\r", 7, "not a number"},
        {"frame one", 7, "not a number"},
        {"frame 1.5", 7, "expected an integer"},
        {"frame \"1\"", 7, "expected a number"},
        {"frame", 1, "1 fields expected, 0 found"},
        {"BeginDrawing 1", 1, "0 fields expected, 1 found"},
        {"ClearBackground 0 0 256 255", 21, "out of 0-255"},
        {"ClearBackground 0 -1 0 255", 19, "out of 0-255"},
        {R"(PlaySound "open)", 11, "string not closed"},
        {R"(PlaySound "bad \q")", 16, "unknown escape"},
        {R"(PlaySound "bad \x4")", 16, "two lower-case hex digits"},
        {R"(PlaySound "bad \x4F")", 16, "two lower-case hex digits"},
        {"PlaySound \"tab\there\"", 15, "raw control byte"},
        {R"(PlaySound "a"b)", 14, "one space"},
        {"PlaySound 3", 11, "expected a string"},
        {"DrawCircle 1 2 nan 1 2 3 4 5", 1, "7 fields expected, 8 found"},
        {"SetTargetFPS 99999999999999999", 14, "out of range"},
    };
    traceCall call;
    for (const auto &c : cases) {
        try {
            // Parsing must throw; reaching the next line means the bad line was accepted.
            parseTraceLine(c.line, 7, call);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const traceError &e) {
            EXPECT_EQ(e.line, 7) << c.line;
            EXPECT_EQ(e.column, c.column) << c.line << ": " << e.what();
            // Only a key phrase of the message is required, found as a substring, so the rest of
            // the wording may change.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.line << ": " << e.what();
        }
    }
}

// Whole traces: where a truncated, foreign or broken one stops, by line.
TEST(TraceReading, WholeTracesStopAtTheirBadLine)
{
    const std::string start = "InitWindow 800 960 \"Vornak\"\nframe 0\nBeginDrawing\n";
    struct {
        std::string trace;
        long long line;
        std::string says;
    } cases[] = {
        {"", 1, "truncated"},
        {start, 4, "truncated"},
        {start + "EndDrawing", 4, "cut off"},
        {start + "Draw", 4, "cut off"},
        {start + "EndDrawing\nCloseWindow\nframe 1\n", 6, "after CloseWindow"},
        {"frame 0\nCloseWindow\n", 1, "not a game trace"},
        {"<html>\n", 1, "not a trace line"},
        {start + "EndDrawing\n\nCloseWindow\n", 5, "empty line"},
        {start + std::string(2 << 20, 'x') + "\n", 4, "longer than any trace line"},
    };
    // A fresh reader per case reads until next returns false or throws; returning false counts as
    // accepting the trace.
    for (const auto &c : cases) {
        std::istringstream in(c.trace);
        traceReader reader(in);
        traceCall call;
        try {
            while (reader.next(call)) {
            }
            // Only the first 80 characters are printed, which keeps the 2 MiB line of x's (2 << 20
            // bytes) out of the failure output.
            ADD_FAILURE() << "accepted: " << c.trace.substr(0, 80);
        } catch (const traceError &e) {
            // The error's line is where reading stopped, e.g. 4 when the trace ends right after
            // BeginDrawing.
            EXPECT_EQ(e.line, c.line) << c.trace.substr(0, 80) << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// A well-formed trace must give all five calls in order and end with next returning false, not
// throwing.
TEST(TraceReading, AWholeTraceReadsToTheEnd)
{
    std::istringstream in("InitWindow 800 960 \"Vornak\"\nframe 0\nBeginDrawing\nEndDrawing\nCloseWindow\n");
    traceReader reader(in);
    traceCall call;
    std::vector<std::string> names;
    while (reader.next(call)) names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"InitWindow", "frame", "BeginDrawing", "EndDrawing", "CloseWindow"}));
    EXPECT_EQ(call.line, 5);
}

// Traces the trace fuzzer found, kept in tests/fixtures/fuzz/trace/.
TEST(TraceReading, FuzzFindingsStopWhereTheyShould)
{
    // Each case names a fixture file and the exact line, column and message its read must stop
    // with.
    struct {
        const char *file;
        long long line;
        int column;
        std::string message;
    } cases[] = {
        // A control byte echoed raw in the message.
        {"control-byte-in-a-number", 1, 18, "not a number: \\x02t\\q\""},
    };
    for (const auto &c : cases) {
        // Opened in binary mode so the fixture's raw bytes reach the reader with no newline
        // translation.
        std::ifstream file(std::string(VORNAK_FIXTURES "/fuzz/trace/") + c.file, std::ios::binary);
        // Stops the test when the fixture cannot be opened, rather than reporting a misleading
        // acceptance.
        ASSERT_TRUE(file) << c.file;
        traceReader reader(file);
        traceCall call;
        try {
            while (reader.next(call)) {
            }
            ADD_FAILURE() << "accepted: " << c.file;
        } catch (const traceError &e) {
            EXPECT_EQ(e.line, c.line) << c.file;
            EXPECT_EQ(e.column, c.column) << c.file;
            // The whole message is compared exactly, including how the fixture's bytes are written
            // out in it.
            EXPECT_EQ(e.what(), c.message) << c.file;
        }
    }
}
