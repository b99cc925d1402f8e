// openDocuments.cpp: keeping the editor's texts within the server's bounds, and each
// change list applied whole or not at all.
#include "openDocuments.h"

#include <algorithm>
#include <cctype>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "protocolValues.h"
#include "serverBounds.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t placeOf(const lineIndex &lines, const nlohmann::json &range, const char *name, positionEncoding encoding)
{
    protocolPlace place = placeAt(range, name);
    return lines.offsetOf(place.line, place.character, encoding);
}

std::string tooLong() { return "a text longer than " + std::to_string(largestDocument >> 20) + " MiB"; }

// One change applied to `text`, or why not (`text` is then unchanged).
std::string applyChange(std::string &text, const nlohmann::json &change, positionEncoding encoding, textChange &where)
{
    const std::string &replacement = stringAt(change, "text");
    if (!change.contains("range")) {
        if (replacement.size() > largestDocument) return tooLong();
        text = replacement;
        where = {};
        return "";
    }
    lineIndex lines(text);
    const nlohmann::json &range = change["range"];
    std::size_t start = placeOf(lines, range, "start", encoding), end = placeOf(lines, range, "end", encoding);
    if (start > end) return "a range that ends before it starts";
    if (text.size() - (end - start) + replacement.size() > largestDocument) return tooLong();
    auto lineFeeds = [](auto first, auto last) { return std::count(first, last, '\n'); };
    where = {
        start, start + replacement.size(),
        lineFeeds(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end)) ==
            lineFeeds(replacement.begin(), replacement.end())};
    text.replace(start, end - start, replacement);
    return "";
}

// Every change applied to `text`, in order, or why not (`text` may then be part way).
std::string applyEach(std::string &text, const nlohmann::json &changes, positionEncoding encoding, textChange &where)
{
    std::size_t first = SIZE_MAX;
    for (std::size_t at = 0; at < changes.size(); ++at) {
        std::string problem;
        try {
            problem = applyChange(text, changes[at], encoding, where);
            // What comes before every change's start is as it was.
            first = std::min(first, where.first);
        } catch (const badParams &error) {
            problem = error.what();
        }
        if (!problem.empty())
            return "change " + std::to_string(at + 1) + " of " + std::to_string(changes.size()) + ": " + problem;
    }
    if (changes.size() != 1) where = {std::min(first, text.size()), SIZE_MAX, false};
    return "";
}

} // namespace

std::size_t stageDocument::timedFrom(std::size_t line) const
{
    auto found = std::lower_bound(timed.begin(), timed.end(), line,
                                  [](const timedLine &row, std::size_t wanted) { return row.line < wanted; });
    return static_cast<std::size_t>(found - timed.begin());
}

stageDocument *openDocuments::open(const std::string &uri, long long version, std::string text, std::string &problem)
{
    close(uri); // the editor's text is this one now, whatever it was
    if (text.size() > largestDocument)
        problem = "the file is larger than " + std::to_string(largestDocument >> 20) +
                  " MiB, far more than a stage: it is not checked";
    else if (documents.size() >= mostOpenDocuments)
        problem = std::to_string(mostOpenDocuments) +
                  " files are open already, the most vornak-check keeps: this one is not checked";
    if (!problem.empty()) return nullptr;
    stageDocument &document = documents[uri];
    document.uri = uri;
    document.file = fileOfUri(uri);
    document.version = version;
    document.text = std::move(text);
    return &document;
}

stageDocument *openDocuments::find(const std::string &uri)
{
    auto found = documents.find(uri);
    return found == documents.end() ? nullptr : &found->second;
}

void openDocuments::close(const std::string &uri)
{
    if (documents.erase(uri) == 0) return;
#if defined(__GLIBC__)
    // glibc keeps what small blocks free in its heap; a closed document's go back.
    malloc_trim(0);
#endif
}

std::string applyChanges(std::string &text, const nlohmann::json &changes, positionEncoding encoding, textChange &where)
{
    if (!changes.is_array()) return "contentChanges is not a list";
    // One change is applied only once all of it reads; more go to a copy first.
    if (changes.size() <= 1) return applyEach(text, changes, encoding, where);
    std::string changed = text;
    std::string problem = applyEach(changed, changes, encoding, where);
    if (problem.empty()) text = std::move(changed);
    return problem;
}

std::string fileOfUri(const std::string &uri)
{
    constexpr std::string_view scheme = "file://";
    if (uri.rfind(scheme, 0) != 0) return uri;
    std::string path;
    for (std::size_t i = scheme.size(); i < uri.size(); ++i) {
        int high = i + 2 < uri.size() ? hexValue(uri[i + 1]) : -1, low = high >= 0 ? hexValue(uri[i + 2]) : -1;
        if (uri[i] == '%' && low >= 0) {
            path += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            path += uri[i];
        }
    }
    // file:///c%3A/stages/a.lvl is c:/stages/a.lvl on Windows.
    bool drive =
        path.size() >= 3 && path[0] == '/' && std::isalpha(static_cast<unsigned char>(path[1])) && path[2] == ':';
    return drive ? path.substr(1) : path;
}
