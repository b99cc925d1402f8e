// options.h: what a pattern's options may be, and the first thing wrong with them in
// the words of the command line that names them.
#pragma once

#include <string>

#include "pattern.h"

constexpr int mostBullets = 2000;
constexpr int largestSize = 200;

// The sane ranges of the options that are not counts: degrees turn at most a full
// turn, and a place or an aim lies at most this many pixels from the field's corner,
// far past where any bullet is seen, so that no option prints a number of hundreds of
// digits into a stage.
constexpr double mostDegrees = 360;
constexpr double farthest = 10000;

// A whole-number option's range, the same in every pattern that takes it.
struct wholeRange {
    const char *name; // without its dashes
    int least, most;
};
// The range of the whole-number option NAME ("count" or "--count"), or null.
const wholeRange *wholeRangeOf(const std::string &name);
// "--count needs a whole number from 1 to 2000, not 0", with `given` as written.
std::string wholeRangeMessage(const wholeRange &range, const std::string &given);

class optionProblems {
public:
    // A whole-number option, against its range (wholeRangeOf).
    void count(const char *name, int value);
    void finite(const char *name, double value);
    void positive(const char *name, double value);
    void atLeast(const char *name, double value, double least);
    void within(const char *name, double value, double least, double most);
    // An angle in degrees, and a place or an aim on one axis, in their sane ranges.
    void degrees(const char *name, double value) { within(name, value, -mostDegrees, mostDegrees); }
    void coordinate(const char *name, double value) { within(name, value, -farthest, farthest); }
    // Pixels a frame: above 0, and no farther in a frame than any place lies.
    void speed(double value);
    // Where bullets start: a y past the bullets' limits is removed before it is drawn.
    void place(double x, double y);
    void startY(double y);
    void add(const std::string &problem);

    bool empty() const { return first.empty(); }
    patternLines result() const;
    patternLines fail(const std::string &problem);
    patternLines tooMany(double bullets);

private:
    std::string first;
};

// The first thing the stage checker finds in the pattern's lines, as "line N: what
// [id]"; empty when they check clean, as every pattern's lines should.
std::string checkerProblem(const patternLines &pattern);
