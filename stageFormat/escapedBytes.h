// escapedBytes.h: bytes written out where a message or a file shows them, so that a
// control byte never breaks a line or hides. One way of writing a byte (\xHH, two
// lower-case hex digits) and one loop, with the few choices its users differ by: the
// call trace, replays, key scripts, the picture tool's messages, the checker's and
// the author's page's JSON.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends `byte` as \xHH.
void appendHexByte(std::string &out, unsigned char byte);

// What an escaped text writes otherwise than as it is, beyond every byte below 0x20
// and 0x7F, which it always escapes.
struct byteEscapes {
    bool quotes = false; // `"` and `\` as \" and \\, for a text inside double quotes
    bool named = false;  // line feed, carriage return and tab as \n, \r and \t
    bool json = false;   // a byte as \u00HH, as JSON writes it, rather than \xHH
};

// Appends `text` with the escapes asked for; every other byte, UTF-8 included, as it is.
void appendEscaped(std::string &out, std::string_view text, byteEscapes escapes = {});
std::string escapedBytes(std::string_view text, byteEscapes escapes = {});

// The start of `text` for a one-line message: its first `most` bytes escaped, then
// "..." when there were more.
std::string shownText(std::string_view text, std::size_t most = 40);
