// visibleText.h: a text of a stage file as a message shows it, every byte visible.
#pragma once

#include <string>
#include <string_view>

// A text as a message shows it: a byte-order mark as <BOM>, a tab as \t, other
// control bytes and bytes that are not UTF-8 as \xNN, spaces that draw as nothing
// (U+00A0, U+200B...) by their code; and the same in single quotes.
std::string visibleText(std::string_view text);
std::string quotedVisible(std::string_view text);
