// openDocuments.h: the stage files open in the editor, each with its text as the
// editor holds it (not as on disk) and the checker's last word on that text.
#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../stageFormat/stageCheck.h"
#include "textPosition.h"

// A timed line, as small as it can be kept for every line of a long stage.
struct timedLine {
    std::size_t line = 0; // from 1
    long long firstFrame = 0, lastFrame = 0;
    int units = 0;
    lineVerdict::kinds kind = lineVerdict::skipped;
};

struct stageDocument {
    std::string uri, file;
    long long version = 0;
    std::string text;
    // The checker's findings and timeline for `text`, in line order.
    std::vector<diagnostic> diagnostics;
    std::vector<timedLine> timed;

    // The index in `timed` of the first timed line at or after a line (from 1).
    std::size_t timedFrom(std::size_t line) const;
};

// Checks a document's text as the game reads it, filling its findings and timeline.
void checkDocument(stageDocument &document);

class openDocuments {
public:
    stageDocument &open(const std::string &uri, long long version, std::string text);
    stageDocument *find(const std::string &uri);
    void close(const std::string &uri) { documents.erase(uri); }

private:
    std::map<std::string, stageDocument> documents;
};

// Applies one of didChange's contentChanges: the whole text, or a range (clamped to
// the text) replaced. Empty when applied, else why not (the text is then unchanged).
std::string applyChange(stageDocument &document, const nlohmann::json &change, positionEncoding encoding);

// The path of a file: URI, with its escapes decoded; the URI itself for another scheme.
std::string fileOfUri(const std::string &uri);
