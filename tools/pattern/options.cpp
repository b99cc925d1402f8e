// options.cpp: checking a pattern's options; only the first problem is kept, as a
// one-line error says it.
#include "options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../../headers/rules.h"
#include "layout.h"

namespace {

// Each whole-number option's range lives only here; count() and vornak-pattern's error for an
// unconvertible word both find it by name through wholeRangeOf, so any name passed to count()
// needs an entry.
constexpr wholeRange wholeRanges[] = {
    {"count", 1, mostBullets}, {"size", 1, largestSize}, {"every", 1, 60 * framesPerSecond}, {"arms", 1, 64}};

// A number for a message: as a stage line writes it, or shortly when it is too large
// for that to be read ("1e+300").
std::string shown(double value)
{
    // Written negated so that NaN and infinities also take this branch and print as %g gives them;
    // 1e300 through stageNumber's "%.3f" would print more than three hundred digits.
    if (!(std::fabs(value) < 1e9)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    return stageNumber(value);
}

} // namespace

const wholeRange *wholeRangeOf(const std::string &name)
{
    // find_first_not_of gives npos for a name of dashes only, and the min turns that into an empty
    // name, which matches no entry; "--count" and "count" both become "count".
    std::string bare = name.substr(std::min(name.find_first_not_of('-'), name.size()));
    for (const wholeRange &range : wholeRanges)
        if (bare == range.name) return &range;
    return nullptr;
}

std::string wholeRangeMessage(const wholeRange &range, const std::string &given)
{
    return std::string("--") + range.name + " needs a whole number from " + std::to_string(range.least) + " to " +
           std::to_string(range.most) + ", not " + given;
}

void optionProblems::add(const std::string &problem)
{
    // Only the first problem is kept, so the order in which a pattern makes its checks decides
    // which message the user sees.
    if (first.empty()) first = problem;
}

void optionProblems::count(const char *name, int value)
{
    // Dereferenced unchecked: the name must have an entry in wholeRanges.
    const wholeRange &range = *wholeRangeOf(name);
    if (value < range.least || value > range.most) add(wholeRangeMessage(range, std::to_string(value)));
}

void optionProblems::within(const char *name, double value, double least, double most)
{
    // The negated comparison fails for NaN too, so NaN is reported rather than passed.
    if (!(value >= least && value <= most))
        add(std::string("--") + name + " needs a number from " + shown(least) + " to " + shown(most) + ", not " +
            shown(value));
}

void optionProblems::finite(const char *name, double value)
{
    if (!std::isfinite(value)) add(std::string("--") + name + " needs a number, not " + shown(value));
}

void optionProblems::positive(const char *name, double value)
{
    if (!(std::isfinite(value) && value > 0))
        add(std::string("--") + name + " needs a number above 0, not " + shown(value));
}

void optionProblems::speed(double value)
{
    // Both checks may fail, but only the first is kept: 0 gets the "above 0" message, while 20000
    // passes this one and is refused by the range below.
    positive("speed", value);
    within("speed", value, 0, farthest);
}

void optionProblems::atLeast(const char *name, double value, double least)
{
    if (!(std::isfinite(value) && value >= least))
        add(std::string("--") + name + " needs a number of " + stageNumber(least) + " or more, not " + shown(value));
}

void optionProblems::place(double x, double y)
{
    coordinate("x", x);
    startY(y);
}

void optionProblems::startY(double y)
{
    finite("y", y);
    // A non-finite y gets only the finite message, since this test skips it; a y equal to either
    // limit is refused as well.
    if (std::isfinite(y) && (y <= bulletTop || y >= bulletBottom))
        add("--y " + shown(y) + " is past the bullets' limits (above " + std::to_string(bulletTop) + " and below " +
            std::to_string(bulletBottom) + "): they would be removed before they are drawn");
}

patternLines optionProblems::result() const
{
    patternLines out;
    // The lines stay empty; the error is empty when no check failed.
    out.error = first;
    return out;
}

patternLines optionProblems::fail(const std::string &problem)
{
    // When an earlier problem was kept, that one is returned instead of this one.
    add(problem);
    return result();
}

patternLines optionProblems::tooMany(double bullets)
{
    return fail("that makes " + shown(bullets) + " bullets, more than " + std::to_string(mostBullets) +
                ": give fewer --seconds");
}
