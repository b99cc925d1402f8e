// openDocuments.h: the stage files open in the editor, each with its text as the
// editor holds it (not as on disk) and the checker's last word on that text. What is
// kept is bounded: the documents, each one's text, the findings it keeps, and the
// checker's walk points (a few hundred bytes for every walkPointLines lines).
#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../../stageFormat/stageCheck.h"
#include "../../stageFormat/stageWalk.h"
#include "playtestVerdict.h"
#include "scratchFiles.h"
#include "textPosition.h"

// A timed line, as small as it can be kept for every line of a long stage.
struct timedLine {
    std::size_t line = 0; // of the game's, from 1
    long long firstFrame = 0, lastFrame = 0;
    int units = 0;
    lineVerdict::kinds kind = lineVerdict::skipped;
};

// The playtester's word on a document, as its file stood at the last save.
struct documentPlaytest {
    long long running = 0;                  // the number of the run going on the last save, else 0
    bool waiting = false;                   // the last save waits for its run to start
    std::optional<playtestVerdict> verdict; // of the last run that ended with one
    scratchPath replay;                     // ... where that run wrote its route
    // Its moments are marked: the text has not changed since the save it played.
    bool marked = false;
    bool changedSinceSave = false;
};

// The lines between two walk points: a change reads again at most twice as many, and
// the points of a long stage take a fraction of its text.
inline constexpr std::size_t walkPointLines = 512;

// Where the checker's walk over a document stood before one of its lines: the line's
// first byte, the timed lines and the checker's findings kept before it, and the walk
// itself (its findings left out: they are the document's first ones).
struct walkPoint {
    std::size_t offset = 0, timed = 0, findings = 0;
    stageWalk walk;
};

// Where a change list changed a text: from its first byte changed to the end of what
// it put in (in the changed text), and whether the text has as many line feeds after
// it as before. A whole new text, or more than one change, counts as changed to its end.
struct textChange {
    std::size_t first = 0, end = SIZE_MAX;
    bool sameLines = false;
};

struct stageDocument {
    std::string uri, file;
    long long version = 0;
    std::string text;
    // The editor's lines of `text`, counted again at each open and change, for every
    // answer about it until the next.
    std::optional<lineIndex> editorLines;
    const lineIndex &lines() const { return *editorLines; }
    // The first findings for `text` (the checker's, and where the game's lines and the
    // editor's part), in line order: at most mostPublished, and the next one besides,
    // where those left out start; and how many are left out.
    std::vector<diagnostic> diagnostics;
    std::size_t leftOut = 0;
    std::vector<timedLine> timed;
    stageSummary summary;
    // The checker's own: its findings kept (before the server's are joined to them),
    // how many it left out, and where its walk stood before every walkPointLines-th
    // line, so that a change is read again from the point before it on.
    std::vector<diagnostic> checkerFindings;
    std::size_t checkerLeftOut = 0;
    std::vector<walkPoint> walkPoints;
    std::size_t checkedSize = 0; // the text's size when it was last checked
    documentPlaytest playtest;

    // The index in `timed` of the first timed line at or after a line (from 1).
    std::size_t timedFrom(std::size_t line) const;
};

// Checks a document's text as the game reads it, filling its findings and timeline:
// from the walk point before the change on, until the walk goes on as it went before
// the change (then the rest is as it was), or to the end.
void checkDocument(stageDocument &document, const lineIndex &lines, const textChange &change = {});

class openDocuments {
public:
    // The document opened, or null with the reason (a text too long, or too many open).
    stageDocument *open(const std::string &uri, long long version, std::string text, std::string &problem);
    stageDocument *find(const std::string &uri);
    // Forgets a document and gives its memory back.
    void close(const std::string &uri);

private:
    std::map<std::string, stageDocument> documents;
};

// Applies didChange's contentChanges, each the whole text or a range (clamped to the
// text) replaced, all of them or none. Empty when applied, else why not (the text is
// then unchanged).
std::string applyChanges(std::string &text, const nlohmann::json &changes, positionEncoding encoding,
                         textChange &where);

// The path of a file: URI, with its escapes decoded; the URI itself for another scheme.
std::string fileOfUri(const std::string &uri);
