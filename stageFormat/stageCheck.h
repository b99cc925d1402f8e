// stageCheck.h: the stage checker as a library. It reads a stage file the way the
// game does (through stageFormat/stageLine.h) and says, line by line, what the game will
// ignore, what it reads differently from how it looks, and what each line becomes.
// It knows nothing of the game state, of raylib or of any command line, so that the
// game's own screens can show its findings too.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

enum class severity { note, warning, error };

struct diagnostic {
    severity level = severity::error;
    std::string id;
    std::string file;
    std::size_t line = 0;   // from 1
    std::size_t column = 0; // in bytes, from 1
    std::string message;
    std::string source; // the line's text, for an excerpt; empty for a whole file
};

// What the game does with one line.
struct lineVerdict {
    enum kinds { skipped, waits, waitsNothing, spawnsEnemy, spawnsBullet, spawnsNothing } kind = skipped;
    int units = 0; // units of stage time the line takes
    std::string type;
    float x = 0, y = 0, momentumX = 0, momentumY = 0;
    int size = 0;
};

// One line of a stage file checked on its own: its verdict, and its findings added
// to `out` (with `file` left empty).
lineVerdict checkLine(std::string_view line, std::size_t number, std::vector<diagnostic> &out);

// The frame of play in which a stage's unit (from 1) is read: two a frame. Frames count
// from 0, the stage's first frame, as the headless trace counts them with --stage.
constexpr long long frameOfUnit(long long unit) { return (unit - 1) / 2; }

struct stageSummary {
    long long units = 0;  // every unit of the stage
    long long frames = 0; // the frames it takes to read them all: its last is read in frame frames - 1
    int bullets = 0, direct = 0, shotgunner = 0, drifting = 0;
    int errors = 0, warnings = 0;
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
    stageSummary summary;
    bool readable = true; // false when the file could not be opened as a regular file
};

// The IDs whose diagnostics are left out (only warnings and notes can be).
using silencedChecks = std::vector<std::string>;

// Checks a stream line by line without holding it; `onRow` sees every timed line.
stageReport checkStageStream(std::istream &in, const std::string &file, const silencedChecks &silenced = {},
                             const std::function<void(const timelineRow &)> &onRow = {});
stageReport checkStageFile(const std::filesystem::path &path, const silencedChecks &silenced = {},
                           const std::function<void(const timelineRow &)> &onRow = {});

// A folder as the title screen lists it: the stage files it opens, in menu order,
// and the findings about the folder itself (entries that open no stage, the order).
struct folderReport {
    std::vector<std::filesystem::path> stages;
    std::vector<diagnostic> diagnostics;
};
folderReport checkStageFolder(const std::filesystem::path &folder, const silencedChecks &silenced = {});

// A text as a message shows it: a byte-order mark as <BOM>, a tab as \t, other
// control bytes and bytes that are not UTF-8 as \xNN, spaces that draw as nothing
// (U+00A0, U+200B...) by their code; and the same in single quotes.
std::string visibleText(std::string_view text);
std::string quotedVisible(std::string_view text);

// Why the title's entry `name` opens no stage in `folder` ("stageData/x.lvl does
// not exist (the title lists it from x.txt)"), or empty when it opens one.
std::string missingStageText(const std::filesystem::path &folder, const std::string &name);

// Every check: its ID, its severity and a line that sets it off.
struct checkInfo {
    const char *id;
    severity level;
    const char *example;
    const char *what;
};
const std::vector<checkInfo> &allChecks();
const checkInfo *findCheck(std::string_view id);
