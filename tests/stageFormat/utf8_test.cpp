// The one count of UTF-8 characters (stageFormat/utf8.h) on the texts it meets: plain
// letters, Cyrillic, an emoji, and bytes that are not UTF-8.
#include <gtest/gtest.h>

#include "stageFormat/utf8.h"

namespace {

struct utf8Case {
    std::string_view text;
    std::size_t characters;
    std::size_t bytesOfTwo; // the bytes of its first two characters
};

TEST(Utf8, CharactersAndTheBytesOfTheFirstOnes)
{
    const utf8Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 2},
        {"\xD0\x91\xD0\xBE\xD0\xB1", 3, 4},  // Боб
        {"a\xF0\x9F\x98\x80z", 3, 5},        // an emoji is one
        {"\xC3", 1, 1},                      // a lead byte cut short
        {"a\x80\x80z", 2, 4},                // continuation bytes with no lead: part of the one before
        {"\xE2\x80\x8B\xE2\x80\x8Bx", 3, 6}, // spaces that draw as nothing are characters
    };
    for (const utf8Case &c : cases) {
        EXPECT_EQ(utf8Characters(c.text), c.characters) << c.text;
        EXPECT_EQ(utf8BytesOf(c.text, 2), c.bytesOfTwo) << c.text;
    }
}

} // namespace
