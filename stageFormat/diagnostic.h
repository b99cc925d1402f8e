// diagnostic.h: one finding of the stage checker, where it is and how bad, and the
// checks an author has turned off.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class severity { note, warning, error };

// The text a "did you mean" finding means: these bytes of the line (from 0) replaced
// by `text` give the line the author meant. Empty text: the finding has none.
struct suggestedFix {
    std::size_t offset = 0, length = 0;
    std::string text;
};

struct diagnostic {
    severity level = severity::error;
    std::string id;
    std::string file;
    std::size_t line = 0;   // from 1
    std::size_t column = 0; // in bytes, from 1
    std::string message;
    std::string source; // the line's text, or the stretch of it kept (below), for an excerpt; empty for a whole file
    suggestedFix fix;
    std::size_t sourceStart = 0; // where `source` starts in the line, from 0
    bool sourceCut = false;      // the line goes on after `source`
};

// What of its line a finding keeps as its source: the whole line, which an editor
// needs to place its marks, or, of a line longer than longestQuote bytes, that many
// around the finding's column, all that a terminal shows, so that the findings of a
// file never hold more than a few hundred bytes of each line.
enum class sourceKept { wholeLine, excerpt };

// The IDs whose diagnostics are left out (only warnings and notes can be).
using silencedChecks = std::vector<std::string>;
