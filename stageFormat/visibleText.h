// visibleText.h: a text of a stage file as a message shows it, every byte visible.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most bytes of a line that a message quotes or an excerpt shows. A line can be a
// gigabyte long (a file of NUL bytes is one line), and what the checker says of it
// must stay a few hundred bytes, so that its output and memory follow the number of
// lines and not the length of the longest.
inline constexpr std::size_t longestQuote = 256;

// A text as a message shows it: a byte-order mark as <BOM>, a tab as \t, other
// control bytes and bytes that are not UTF-8 as \xNN, spaces that draw as nothing
// (U+00A0, U+200B...) by their code; and the same in single quotes.
std::string visibleText(std::string_view text);
std::string quotedVisible(std::string_view text);

// Where to cut `text` to keep at most `most` bytes of it: the start of the character
// at byte `most` (or the text's end), so that no UTF-8 character is cut in two; at
// `most` itself where the bytes there are not UTF-8.
std::size_t characterCut(std::string_view text, std::size_t most);

// A text of a line as a message quotes it: quotedVisible, of at most longestQuote
// bytes; a text cut there ends in "…" and says its length: 'Direct…' (300000 bytes).
std::string quotedLineText(std::string_view text);
// The same without the quotes or the length, for a text that a message writes as it is.
std::string cutLineText(std::string_view text);
