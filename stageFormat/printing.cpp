// printing.cpp: the text of vornak-check's output.
#include "printing.h"

#include <cmath>
#include <cstdio>

#include "headers/rules.h"
#include "stageFormat/shortestFloat.h"
#include "stageFormat/spawnClass.h"
#include "stageFormat/utf8.h"

namespace {

// ANSI escapes: bold sets off the file name and the message, and reset ends every coloured stretch
// so that no style runs into the next line.
const char *const bold = "\033[1m";
const char *const reset = "\033[0m";

const char *levelName(severity level)
{
    // Anything that is neither an error nor a warning prints as a note.
    return level == severity::error ? "error" : level == severity::warning ? "warning" : "note";
}

const char *levelColour(severity level)
{
    // Bold red for errors, bold magenta for warnings, bold cyan for notes.
    return level == severity::error ? "\033[1;31m" : level == severity::warning ? "\033[1;35m" : "\033[1;36m";
}

// The source line as a terminal shows it, one cell per byte of text so that the
// caret lines up: control bytes other than tabs become spaces.
std::string visible(const std::string &line)
{
    std::string out = line;
    // Each byte is replaced in place, never removed, so the text keeps its length. Bytes from 0x80
    // up are left alone, so UTF-8 text still shows.
    for (char &c : out)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) c = ' ';
    return out;
}

// The white space under the first `bytes` bytes of the line: tabs stay tabs, and
// each UTF-8 character takes one cell.
std::string caretPadding(const std::string &line, std::size_t bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes && i < line.size(); ++i) {
        // UTF-8 continuation bytes add nothing, so "é" (two bytes) pads with one space, just as
        // visible shows it in one cell.
        if (continuesCharacter(line[i])) continue;
        out += line[i] == '\t' ? '\t' : ' ';
    }
    return out;
}

std::string number(float value) { return shortestFloat(value); }

std::string what(const lineVerdict &verdict, const timelineRow &row)
{
    std::string place = " at (" + number(verdict.x) + ", " + number(verdict.y) + ")";
    switch (verdict.kind) {
    case lineVerdict::waits:
        // The frame range is added only when the wait spans more than one frame.
        return "wait " + plural(verdict.units, "unit", "units") +
               (row.lastFrame > row.firstFrame ? ", to frame " + std::to_string(row.lastFrame) : "");
    case lineVerdict::spawnsBullet:
        return std::string(bulletType) + place;
    case lineVerdict::spawnsEnemy:
        return verdict.type + place;
    // Any other kind of verdict is named as spawning nothing.
    default:
        return "spawns nothing";
    }
}

} // namespace

std::string plural(long long count, const char *one, const char *many)
{
    // Only a count of exactly 1 takes the singular: 0 gives "0 units".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void printDiagnostic(std::ostream &out, const diagnostic &found, bool colour)
{
    if (colour) out << bold;
    out << found.file;
    if (found.line > 0) out << ':' << found.line << ':' << found.column;
    out << ": ";
    if (colour) out << levelColour(found.level);
    out << levelName(found.level) << ':';
    if (colour) out << reset << bold;
    out << ' ' << found.message << " [" << found.id << ']';
    if (colour) out << reset;
    out << '\n';
    if (found.source.empty()) return;
    // An excerpt of a long line: "…" stands for what is left out, and takes a cell.
    const bool cutBefore = found.sourceStart > 0;
    // Source may hold only part of the line, starting at byte sourceStart, while column counts
    // from 1 over the whole line, so the caret padding covers column - 1 - sourceStart bytes of
    // the excerpt. For example, column 50 with sourceStart 40 pads under 9 bytes, and one more
    // space stands under the leading "…".
    out << (cutBefore ? "…" : "") << visible(found.source) << (found.sourceCut ? "…" : "") << '\n'
        << (cutBefore ? " " : "") << caretPadding(found.source, found.column - 1 - found.sourceStart);
    out << (colour ? "\033[1;32m^\033[0m\n" : "^\n");
}

std::string spawnsText(const stageSummary &summary)
{
    // The bullets first, then the enemies of each kind and the drifters.
    std::string text = plural(summary.of(bulletType), "bullet", "bullets");
    // Bullets are counted first through summary.of, so the bullet class is skipped here. byKind is
    // indexed in the same order as spawnKinds.
    for (std::size_t i = 0; i < spawnKinds.size(); ++i)
        if (classOfKind(spawnKinds[i]) != spawnClass::bullet)
            text += ", " + std::to_string(summary.byKind[i]) + ' ' + std::string(spawnKinds[i].name);
    return text + ", " + std::to_string(summary.drifting) + " drifting";
}

void printSummary(std::ostream &out, const std::string &file, const stageSummary &summary, bool colour)
{
    if (colour) out << bold;
    out << file << ':';
    if (colour) out << reset;
    // Frames count from 0, so the length in play is the clock of frame frames - 1: a 60-frame
    // stage ends at frame 59.
    out << ' ' << plural(summary.frames, "frame", "frames") << " (" << clockText(summary.frames - 1) << "), "
        << spawnsText(summary) << "; " << plural(summary.errors, "error", "errors") << ", "
        << plural(summary.warnings, "warning", "warnings") << '\n';
}

void printTimelineHeader(std::ostream &out, const std::string &file)
{
    out << file << ": timeline (two units are read a frame; '=' marks a line read in the same frame as the one "
        << "before;\n"
        << "  frames count from 0, the stage's first, as the trace of vornak-headless --stage counts them)\n"
        << "  line  frame  time  what\n";
}

void printTimelineRow(std::ostream &out, const timelineRow &row, std::size_t previousLine)
{
    char head[64];
    // Fixed widths line the columns up under the header's "line  frame  time  what". A row read in
    // the same frame as the one before is marked "= ".
    std::snprintf(head, sizeof head, "%6zu %6lld %5s  %s", row.line, row.firstFrame, clockText(row.firstFrame).c_str(),
                  row.sameFrameAsPrevious ? "= " : "");
    out << head << what(row.verdict, row);
    if (row.sameFrameAsPrevious) out << " (same frame as line " << previousLine << ')';
    out << '\n';
}
