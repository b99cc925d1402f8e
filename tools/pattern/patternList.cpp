// patternList.cpp: the list of patterns for help, their text, and the stage checker
// run over every pattern's lines, so that no pattern hands out a line that warns.
#include <sstream>

#include "options.h"
#include "pattern.h"
#include "stageFormat/stageCheck.h"

// Built once on first call and the same reference is returned each time; each entry is a name, a
// one-line description and an example command, in the order help lists them.
const std::vector<patternInfo> &allPatterns()
{
    static const std::vector<patternInfo> patterns = {
        {"ring", "bullets round a centre, all out at once and round", "vornak-pattern ring --count 16 --x 400 --y 200"},
        {"fan", "bullets from a point aimed at another, over a spread",
         "vornak-pattern fan --count 7 --x 400 --y 80 --spread 90"},
        {"wall", "a row falling together, with a gap", "vornak-pattern wall --gap-x 300 --gap-width 120 --speed 3"},
        {"stream", "one bullet every few frames from a point",
         "vornak-pattern stream --angle 40 --turn 2.5 --every 3 --seconds 2"},
        {"spiral", "a ring of arms turning a step each frame", "vornak-pattern spiral --arms 2 --step 9 --seconds 4"},
    };
    return patterns;
}

// Every line gets its own newline, the last included, so a pattern with no lines gives an empty
// string.
std::string patternText(const patternLines &pattern)
{
    std::string text;
    for (const std::string &line : pattern.lines) text += line + "\n";
    return text;
}

// The checker reads the pattern's text as a stream; notes are passed over, and the first
// diagnostic of any other level becomes the message. Empty means the lines drew at most notes.
std::string checkerProblem(const patternLines &pattern)
{
    std::istringstream in(patternText(pattern));
    stageReport report = checkStageStream(in, "");
    for (const diagnostic &found : report.diagnostics)
        if (found.level != severity::note)
            return "line " + std::to_string(found.line) + " does not check clean: " + found.message + " [" + found.id +
                   "]";
    return "";
}
