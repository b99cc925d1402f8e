// options.h: what a pattern's options may be, and the first thing wrong with them in
// the words of the command line that names them.
#pragma once

#include <string>

#include "pattern.h"

constexpr int mostBullets = 2000;
constexpr int largestSize = 200;

class optionProblems {
public:
    void count(const char *name, int value, int least, int most);
    void finite(const char *name, double value);
    void positive(const char *name, double value);
    void atLeast(const char *name, double value, double least);
    // Where bullets start: a y past the bullets' limits is removed before it is drawn.
    void place(double x, double y);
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
