// stageLine.h: how the game reads one line of a stage file. The loader, the stage
// interpreter and the stage checker all read lines through this, so that a tool can
// never disagree with the game about what a line does.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "../headers/rules.h"

// The next line of a stage file: a line feed ends a line, and a carriage return
// just before that line feed is not part of it. False at the end of the file.
bool nextStageLine(std::istream &file, std::string &line);
// The same of a text held whole: the line that starts at byte `at`, which then moves
// to the next line's start.
bool nextStageLine(std::string_view text, std::size_t &at, std::string_view &line);

// Tested in this order: empty or "#" first is skipped, "Sleep/" anywhere is a wait,
// anything else is a spawn line.
enum class lineKind { skipped, wait, spawn };
lineKind kindOfLine(std::string_view line);

// Why a number field does not read.
enum class fieldProblem { none, empty, notANumber, tooLargeForWhole, outsideFloatRange };

// Reading numbers the way stage fields are read: leading white space, then the
// number; anything after it is ignored. False when there is no number, or it does
// not fit (a whole number outside 32 bits, a decimal outside a float's range).
bool readWhole(const std::string &text, int &out);
bool readDecimal(const std::string &text, float &out);

// The same, saying why a number does not read and how many bytes of the text it
// used (leading white space included), so that a tool can point at what follows.
fieldProblem readWhole(std::string_view text, int &out, std::size_t &used);
fieldProblem readDecimal(std::string_view text, float &out, std::size_t &used);

// A wait line's length: the whole number after the line's first "/".
struct waitReading {
    std::string_view text;  // everything after the first "/"
    std::size_t offset = 0; // where that text starts in the line, from 0
    std::size_t used = 0;
    fieldProblem problem = fieldProblem::none;
    int units = 0;
    // A wait that reads and is positive; any other waits nothing.
    bool reads() const { return problem == fieldProblem::none && units > 0; }
};
waitReading readWaitLine(std::string_view line);

enum spawnFieldIndex { fieldType, fieldX, fieldY, fieldSize, fieldMomentumX, fieldMomentumY, spawnFieldCount };

struct spawnField {
    std::string_view text;
    std::size_t offset = 0; // in the line, from 0
    std::size_t used = 0;   // bytes of the text the number takes
    fieldProblem problem = fieldProblem::none;
};

// A spawn line read field by field. A line with fewer than six fields reads its
// last field again for each missing one; text after the sixth is never read.
struct spawnReading {
    bool marked = false; // the line began with "&", which is dropped
    std::array<spawnField, spawnFieldCount> fields;
    int written = 0;            // fields the line really holds, up to six
    std::size_t restOffset = 0; // where the text after the sixth field starts
    bool hasRest = false;       // the sixth field is followed by a "/"
    float x = 0, y = 0, momentumX = 0, momentumY = 0;
    int size = 0;

    std::string_view type() const { return fields[fieldType].text; }
    bool isBullet() const { return type() == bulletType; }
    // All five numbers read: otherwise the line spawns nothing.
    bool reads() const;
};
spawnReading readSpawnLine(std::string_view line);
