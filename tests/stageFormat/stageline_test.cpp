// The reader of one stage line: its field offsets and problems, and its numbers
// against the C library's, which the game has always read them with.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "stageFormat/stageLine.h"

namespace {

// The C library's reading of a field, as the reader must give it.
fieldProblem libraryDecimal(const std::string &text, float &out, std::size_t &used)
{
    char *end = nullptr;
    // strtof sets errno only on failure, so it is cleared first. used is taken before any check so
    // every outcome reports how far the C library read.
    errno = 0;
    float value = std::strtof(text.c_str(), &end);
    used = static_cast<std::size_t>(end - text.c_str());
    // The checks run in this order because strtof reads nothing from an empty text, just as from a
    // bad one. Empty is told apart first, then nothing read, then ERANGE, which the C library may
    // raise for values too small as well as too large, as 1e-50 and 1e50 test.
    if (text.empty()) return fieldProblem::empty;
    if (used == 0) return fieldProblem::notANumber;
    if (errno == ERANGE) return fieldProblem::outsideFloatRange;
    out = value;
    return fieldProblem::none;
}

fieldProblem libraryWhole(const std::string &text, int &out, std::size_t &used)
{
    char *end = nullptr;
    errno = 0;
    // Reading into long long lets a value past int, such as 2147483648, reach the range test and
    // count as too large rather than wrap.
    long long value = std::strtoll(text.c_str(), &end, 10);
    used = static_cast<std::size_t>(end - text.c_str());
    if (text.empty()) return fieldProblem::empty;
    if (used == 0) return fieldProblem::notANumber;
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return fieldProblem::tooLargeForWhole;
    out = static_cast<int>(value);
    return fieldProblem::none;
}

void expectSameAsLibrary(const std::string &text)
{
    float mine = 0, theirs = 0;
    std::size_t mineUsed, theirsUsed;
    fieldProblem a = readDecimal(std::string_view(text), mine, mineUsed);
    fieldProblem b = libraryDecimal(text, theirs, theirsUsed);
    ASSERT_EQ(a, b) << "'" << text << "'";
    if (a == fieldProblem::none) {
        // Floats are compared bit by bit, so 0 and -0 differ and a NaN read from nan equals
        // itself, neither of which == would give.
        ASSERT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0) << "'" << text << "': " << mine << " " << theirs;
        ASSERT_EQ(mineUsed, theirsUsed) << "'" << text << "'";
    }
    int whole = 0, wholeTheirs = 0;
    // The whole-number reading reuses the used counters, since the float's were already compared
    // above.
    a = readWhole(std::string_view(text), whole, mineUsed);
    b = libraryWhole(text, wholeTheirs, theirsUsed);
    ASSERT_EQ(a, b) << "'" << text << "'";
    if (a == fieldProblem::none) {
        ASSERT_EQ(whole, wholeTheirs) << "'" << text << "'";
        ASSERT_EQ(mineUsed, theirsUsed) << "'" << text << "'";
    }
}

} // namespace

TEST(StageLine, NumbersReadAsTheCLibraryReadsThem)
{
    for (const char *text :
         {"400",          "-20",        "2.5",   "-0",       "-0.0",      "+7",         " \t\v\f\r\n5", "5.",
          ".5",           "-.5",        ".",     "-",        "",          "1.2.3",      "0x10",         "0X1p3",
          "1e",           "1e5",        "5.e3",  "16777216", "16777217",  "1677721.9",  "0.0000000001", "0.00000000001",
          "3.4028235e38", "1e-50",      "1e50",  "nan",      "-Infinity", "2147483647", "2147483648",   "-2147483648",
          "999999999",    "1000000000", "12abc", "4OO",      "0.1",       "0.3",        "3.46",         "9999.999",
          "0.7",          "1.0000001"})
        expectSameAsLibrary(text);
    // strtof stops at the embedded zero byte and reads 12, so the reader must stop there too
    // though the string_view goes on.
    expectSameAsLibrary(std::string("12\0e5", 5));
    // Short strings of the characters numbers are made of, at random.
    std::mt19937 random(12345);
    // Digits appear four times, so each is four times as likely as any other character.
    const std::string alphabet = "0123456789012345678901234567890123456789..-+ eExX\tin";
    for (int i = 0; i < 200000; ++i) {
        std::string text(1 + random() % 12, ' ');
        for (char &c : text) c = alphabet[random() % alphabet.size()];
        expectSameAsLibrary(text);
        // And plain decimals near the edge of the short path: up to 2^24 with a point.
        std::string digits = std::to_string(random() % (1u << 25));
        // The point may go before the first digit or after the last, so 123 can become .123 or
        // 123. as well as 1.23.
        digits.insert(random() % (digits.size() + 1), ".");
        expectSameAsLibrary((random() % 2 ? "-" : "") + digits);
    }
}

TEST(StageLine, FieldsTheirOffsetsAndProblems)
{
    // Offsets count bytes from the line's start, so the type starts at 1 past the & mark and the
    // field " 400" at 8, at its space. "4O" reads only its leading 4, using one character, and
    // with that and the bad x the line does not read.
    spawnReading s = readSpawnLine("&Direct/ 400/-20/4O/x");
    EXPECT_TRUE(s.marked);
    EXPECT_EQ(s.type(), "Direct");
    EXPECT_EQ(s.written, 5);
    std::size_t offsets[] = {1, 8, 13, 17, 20, 20};
    for (int i = 0; i < spawnFieldCount; ++i) EXPECT_EQ(s.fields[i].offset, offsets[i]) << i;
    EXPECT_EQ(s.fields[fieldSize].used, 1u);
    EXPECT_EQ(s.fields[fieldMomentumX].problem, fieldProblem::notANumber);
    EXPECT_EQ(s.fields[fieldMomentumY].text, "x");
    EXPECT_FALSE(s.reads());

    // Text after the last number is kept as the rest, from 17 where note begins, and does not stop
    // the line reading. The size is the fourth number, 3.
    s = readSpawnLine("Bullet/1/2/3/4/5/note/more");
    EXPECT_TRUE(s.reads());
    EXPECT_TRUE(s.hasRest);
    EXPECT_EQ(s.restOffset, 17u);
    EXPECT_EQ(s.size, 3);

    // A wait is found inside a line. Its number, at 8, is read, and the trailing y is left alone.
    waitReading w = readWaitLine("x Sleep/5 y");
    EXPECT_EQ(w.offset, 8u);
    EXPECT_EQ(w.units, 5);
    EXPECT_TRUE(w.reads());
    EXPECT_EQ(readWaitLine("Sleep/99999999999").problem, fieldProblem::tooLargeForWhole);
    EXPECT_EQ(readWaitLine("Sleep/").problem, fieldProblem::empty);
    // -4 reads as a whole number, but a negative wait does not read.
    EXPECT_FALSE(readWaitLine("Sleep/-4").reads());
}
