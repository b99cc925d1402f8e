// The one escaper of bytes: each of its choices on the bytes that they concern, and
// the start of a long text as a message shows it.
#include <gtest/gtest.h>

#include "stageFormat/escapedBytes.h"

namespace {

TEST(EscapedBytes, WritesEachByteAsItsUsersAsk)
{
    const std::string quotesAndControls = "a\"b\\c\n\r\t\x01\x1f\x7f";
    const std::string high = "\xc3\xa9 \x80\xff";
    const struct {
        std::string text;
        byteEscapes escapes;
        std::string written;
    } cases[] = {
        {quotesAndControls, {}, "a\"b\\c\\x0a\\x0d\\x09\\x01\\x1f\\x7f"},
        {quotesAndControls, {.quotes = true}, "a\\\"b\\\\c\\x0a\\x0d\\x09\\x01\\x1f\\x7f"},
        {quotesAndControls, {.quotes = true, .named = true}, "a\\\"b\\\\c\\n\\r\\t\\x01\\x1f\\x7f"},
        {quotesAndControls, {.quotes = true, .json = true}, "a\\\"b\\\\c\\u000a\\u000d\\u0009\\u0001\\u001f\\u007f"},
        {std::string("\0z", 2), {}, "\\x00z"},
        {high, {.quotes = true, .named = true}, high},
        {"", {.quotes = true}, ""},
    };
    // Bytes from 0x80 up pass through as they are under quotes and named, so UTF-8 text is left
    // whole.
    for (const auto &c : cases) EXPECT_EQ(escapedBytes(c.text, c.escapes), c.written) << c.written;
}

TEST(EscapedBytes, AppendsAByteAsTwoLowerCaseHexDigits)
{
    std::string out = "<";
    for (unsigned char byte : {0x00, 0x0a, 0xab, 0xff}) appendHexByte(out, byte);
    EXPECT_EQ(out, "<\\x00\\x0a\\xab\\xff");
}

TEST(EscapedBytes, ShowsTheStartOfALongText)
{
    const std::string forty(40, 'w');
    EXPECT_EQ(shownText(forty), forty);
    EXPECT_EQ(shownText(forty + "x"), forty + "...");
    // The literal is split in two because \x would otherwise take the c and d as more hex digits.
    // The limit of 3 counts bytes of the text, not of what is written, so the escaped \x01 still
    // fits before the dots.
    EXPECT_EQ(shownText("ab\x01"
                        "cd",
                        3),
              "ab\\x01...");
    EXPECT_EQ(shownText("ab\x01", 3), "ab\\x01");
}

} // namespace
