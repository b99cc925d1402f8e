// lineChecks.h: what the checks of one line share inside the checker: where a finding
// goes, and how numbers, texts and a line's verdict are written in a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stageCheck.h"
#include "stageFormat/stageLine.h"

// Keeps in `found` as much of `line` as `kept` asks for, around its column.
void keepSource(diagnostic &found, std::string_view line, sourceKept kept);

struct lineContext {
    std::string_view line;
    std::size_t number;
    std::vector<diagnostic> &out;
    sourceKept kept = sourceKept::wholeLine;

    void add(severity level, const char *id, std::size_t offset, std::string message, suggestedFix fix = {}) const
    {
        diagnostic found{level, id, "", number, offset + 1, std::move(message), "", std::move(fix)};
        keepSource(found, line, kept);
        out.push_back(std::move(found));
    }
};

std::string numberText(float value);
std::string numberText(long long value);
bool isBlank(char c);
// White space at the start of a line as a message names it: "2 spaces", "a tab".
std::string blanksText(std::string_view blanks);
// The '&' that a type's fix keeps: a type that is white space and then '&' (not the
// line's mark, which must be its first character) was meant to be marked.
std::string markKept(const spawnReading &spawn);
// What a message says of that '&', or nothing.
std::string markNotFirst(const spawnReading &spawn);
bool allBlank(std::string_view text);

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
