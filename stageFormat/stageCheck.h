// stageCheck.h: the stage checker as a library. It reads a stage file the way the
// game does (through stageFormat/stageLine.h) and says, line by line, what the game will
// ignore, what it reads differently from how it looks, and what each line becomes.
// It knows nothing of the game state, of raylib or of any command line, so that the
// game's own screens can show its findings too. It is the library's one header:
// the folder's check, the list of checks and the visible text come with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "checkList.h"
#include "diagnostic.h"
#include "folderCheck.h"
#include "headers/rules.h"
#include "visibleText.h"

// What the game does with one line.
struct lineVerdict {
    enum kinds { skipped, waits, waitsNothing, spawnsEnemy, spawnsBullet, spawnsNothing } kind = skipped;
    int units = 0; // units of stage time the line takes
    std::string type;
    float x = 0, y = 0, momentumX = 0, momentumY = 0;
    int size = 0;
};

// What a line becomes, in the checker's words: "an enemy 'Core' at (400, 200)", "a
// wait of 4 units (2 frames)", ...
std::string verdictText(const lineVerdict &verdict);

// One line of a stage file checked on its own: its verdict, and its findings added
// to `out` (with `file` left empty).
lineVerdict checkLine(std::string_view line, std::size_t number, std::vector<diagnostic> &out,
                      sourceKept kept = sourceKept::wholeLine);

// The frame of play in which a stage's unit (from 1) is read: two a frame. Frames count
// from 0, the stage's first frame, as the headless trace counts them with --stage.
constexpr long long frameOfUnit(long long unit) { return (unit - 1) / 2; }

struct stageSummary {
    long long units = 0;  // every unit of the stage
    long long frames = 0; // the frames it takes to read them all: its last is read in frame frames - 1
    std::array<int, spawnKinds.size()> byKind{}; // the spawn lines of each kind, in the order of spawnKinds
    int drifting = 0;                            // enemies of any other type
    int errors = 0, warnings = 0;

    int of(std::string_view type) const; // the spawn lines of that kind (0 for a type that is none)
    int spawns() const;                  // every spawn line, of any type
};

// A timed line, as --timeline shows it.
struct timelineRow {
    std::size_t line = 0;
    lineVerdict verdict;
    long long firstFrame = 0, lastFrame = 0;
    bool sameFrameAsPrevious = false; // starts in the frame in which the line before ends
};

struct stageReport {
    std::vector<diagnostic> diagnostics;
    std::size_t leftOut = 0; // findings past keepAtMost, counted in the summary but not kept
    stageSummary summary;
    bool readable = true; // false when the file could not be opened as a regular file
};

// Checks a stream line by line without holding it; `onRow` sees every timed line.
// Only the first `keepAtMost` findings are kept, so that a file of millions of bad
// lines costs no more than one of a few, to a caller that shows only the first.
stageReport checkStageStream(std::istream &in, const std::string &file, const silencedChecks &silenced = {},
                             const std::function<void(const timelineRow &)> &onRow = {},
                             sourceKept kept = sourceKept::wholeLine, std::size_t keepAtMost = SIZE_MAX);
stageReport checkStageFile(const std::filesystem::path &path, const silencedChecks &silenced = {},
                           const std::function<void(const timelineRow &)> &onRow = {},
                           sourceKept kept = sourceKept::wholeLine, std::size_t keepAtMost = SIZE_MAX);
