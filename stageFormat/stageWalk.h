// stageWalk.h: the checker's walk over a stage's lines in order: each line's own check
// (checkLine) joined by what runs across lines (the '&' pairs, the passages), the
// frames of each timed line and the summary's counts. A walk is a value: one copied
// part way is where a later check can start again, reading only the lines from there
// (the language server keeps such copies, and reads again only from an edit on).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pairCheck.h"
#include "stageCheck.h"

class stageWalk {
public:
    stageWalk(std::string file, silencedChecks silenced, std::size_t keepAtMost, sourceKept kept)
        : file(std::move(file)), silenced(std::move(silenced)), keepAtMost(keepAtMost), kept(kept)
    {
    }

    // The next line (its number counts on from the last), read as the game reads it;
    // `onRow` sees it when it is timed.
    void see(std::string_view line, const std::function<void(const timelineRow &)> &onRow = {});
    // The lines walked so far.
    std::size_t lines() const { return number; }
    // What the walk has found so far: the findings kept, and the counts.
    stageReport &report() { return found; }
    // The report of the whole stage, once its last line is walked.
    stageReport finish();

    // Whether the rest of a stage walks on from here as it did from `before`, an
    // earlier walk at the same line: the same units read, the same frame last ended,
    // the same pairs and passages open, and something spawned (the counts walked so
    // far may differ). That walk kept `beforeKept` findings before this line and
    // `restKept` after it, and left `leftOutAtEnd` out: the rest is kept as it was, or
    // all of it.
    bool goesOnAs(const stageWalk &before, std::size_t beforeKept, std::size_t restKept,
                  std::size_t leftOutAtEnd) const;
    // This walk's counts moved by what `now` counted beyond `then`: a later point of an
    // earlier walk that a new one goes on as.
    void countAlso(const stageWalk &then, const stageWalk &now);
    // The report of the whole stage when the rest walked as it did from `before`:
    // `beforeEnd` is that walk's report at its end, with its counts, and `rest` its
    // findings after this line.
    stageReport finishAs(const stageWalk &before, const stageReport &beforeEnd, std::vector<diagnostic> rest);

private:
    void keep(std::vector<diagnostic> &these);

    std::string file;
    silencedChecks silenced;
    std::size_t keepAtMost;
    sourceKept kept;
    std::size_t number = 0;
    long long previousLastFrame = -1;
    pairWatch pairs;
    passageWatch passages;
    stageReport found;
    std::vector<diagnostic> lineFindings; // the line's own, before they are kept
};
