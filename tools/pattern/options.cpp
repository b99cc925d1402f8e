// options.cpp: checking a pattern's options; only the first problem is kept, as a
// one-line error says it.
#include "options.h"

#include <cmath>

#include "../../headers/rules.h"
#include "layout.h"

void optionProblems::add(const std::string &problem)
{
    if (first.empty()) first = problem;
}

void optionProblems::count(const char *name, int value, int least, int most)
{
    if (value < least || value > most)
        add(std::string("--") + name + " needs a whole number from " + std::to_string(least) + " to " +
            std::to_string(most) + ", not " + std::to_string(value));
}

void optionProblems::finite(const char *name, double value)
{
    if (!std::isfinite(value)) add(std::string("--") + name + " needs a number, not " + stageNumber(value));
}

void optionProblems::positive(const char *name, double value)
{
    if (!(std::isfinite(value) && value > 0))
        add(std::string("--") + name + " needs a number above 0, not " + stageNumber(value));
}

void optionProblems::atLeast(const char *name, double value, double least)
{
    if (!(std::isfinite(value) && value >= least))
        add(std::string("--") + name + " needs a number of " + stageNumber(least) + " or more, not " +
            stageNumber(value));
}

void optionProblems::place(double x, double y)
{
    finite("x", x);
    finite("y", y);
    if (std::isfinite(y) && (y <= bulletTop || y >= bulletBottom))
        add("--y " + stageNumber(y) + " is past the bullets' limits (above " + std::to_string(bulletTop) +
            " and below " + std::to_string(bulletBottom) + "): they would be removed before they are drawn");
}

patternLines optionProblems::result() const
{
    patternLines out;
    out.error = first;
    return out;
}

patternLines optionProblems::fail(const std::string &problem)
{
    add(problem);
    return result();
}

patternLines optionProblems::tooMany(double bullets)
{
    return fail("that makes " + stageNumber(bullets) + " bullets, more than " + std::to_string(mostBullets) +
                ": give fewer --seconds");
}
