// printing.h: how vornak-check shows its findings: diagnostics in the form that
// compilers print and editors read, the summary line of a file and its timeline.
#pragma once

#include <ostream>

#include "clock.h"
#include "stageCheck.h"

// FILE:LINE:COLUMN: error|warning|note: MESSAGE [ID], then the line and a caret.
void printDiagnostic(std::ostream &out, const diagnostic &found, bool colour);

// FILE: length in play, spawns by kind, errors and warnings.
void printSummary(std::ostream &out, const std::string &file, const stageSummary &summary, bool colour);

// "3 bullets, 2 Direct, 0 Shotgunner, 1 drifting": the spawn lines by kind.
std::string spawnsText(const stageSummary &summary);

// "1 unit", "2 units": a count with its word.
std::string plural(long long count, const char *one, const char *many);

// One timed line; `previousLine` is the line of the row before, 0 for none.
void printTimelineRow(std::ostream &out, const timelineRow &row, std::size_t previousLine);
void printTimelineHeader(std::ostream &out, const std::string &file);
