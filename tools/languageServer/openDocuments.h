// openDocuments.h: the stage files open in the editor, each with its text as the
// editor holds it (not as on disk) and the checker's last word on that text. What is
// kept is bounded: the documents, each one's text, and the findings it keeps.
#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../../stageFormat/stageCheck.h"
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
    scratchFile replay;                     // ... where that run wrote its route
    // Its moments are marked: the text has not changed since the save it played.
    bool marked = false;
    bool changedSinceSave = false;
};

struct stageDocument {
    std::string uri, file;
    long long version = 0;
    std::string text;
    // The first findings for `text` (the checker's, and where the game's lines and the
    // editor's part), in line order: at most mostPublished, and the next one besides,
    // where those left out start; and how many are left out.
    std::vector<diagnostic> diagnostics;
    std::size_t leftOut = 0;
    std::vector<timedLine> timed;
    stageSummary summary;
    documentPlaytest playtest;

    // The index in `timed` of the first timed line at or after a line (from 1).
    std::size_t timedFrom(std::size_t line) const;
};

// Checks a document's text as the game reads it, filling its findings and timeline.
void checkDocument(stageDocument &document, const lineIndex &lines);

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
std::string applyChanges(std::string &text, const nlohmann::json &changes, positionEncoding encoding);

// The path of a file: URI, with its escapes decoded; the URI itself for another scheme.
std::string fileOfUri(const std::string &uri);
