// lineChecks.h: what the checks of one line share inside the checker: where a finding
// goes, and how numbers, texts and a line's verdict are written in a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stageCheck.h"
#include "stageFormat/stageLine.h"

struct lineContext {
    std::string_view line;
    std::size_t number;
    std::vector<diagnostic> &out;

    void add(severity level, const char *id, std::size_t offset, std::string message, suggestedFix fix = {}) const
    {
        out.push_back({level, id, "", number, offset + 1, std::move(message), std::string(line), std::move(fix)});
    }
};

std::string numberText(float value);
std::string numberText(long long value);
bool isBlank(char c);
bool allBlank(std::string_view text);

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
