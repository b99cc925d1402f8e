// openDocuments.cpp: keeping the editor's texts and checking them where they lie,
// without a copy.
#include "openDocuments.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <streambuf>

#include "messageFraming.h"

namespace {

// A read-only stream over text held elsewhere.
class textStream : public std::streambuf {
public:
    explicit textStream(std::string_view text)
    {
        char *start = const_cast<char *>(text.data());
        setg(start, start, start + text.size());
    }
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t placeOf(const lineIndex &lines, const nlohmann::json &position, positionEncoding encoding)
{
    return lines.offsetOf(position.at("line").get<std::size_t>(), position.at("character").get<std::size_t>(),
                          encoding);
}

} // namespace

std::size_t stageDocument::timedFrom(std::size_t line) const
{
    auto found = std::lower_bound(timed.begin(), timed.end(), line,
                                  [](const timedLine &row, std::size_t wanted) { return row.line < wanted; });
    return static_cast<std::size_t>(found - timed.begin());
}

void checkDocument(stageDocument &document)
{
    textStream buffer(document.text);
    std::istream in(&buffer);
    document.timed.clear();
    auto onRow = [&](const timelineRow &row) {
        document.timed.push_back({row.line, row.firstFrame, row.lastFrame, row.verdict.units, row.verdict.kind});
    };
    document.diagnostics = checkStageStream(in, document.file, {}, onRow).diagnostics;
}

stageDocument &openDocuments::open(const std::string &uri, long long version, std::string text)
{
    stageDocument &document = documents[uri];
    document.uri = uri;
    document.file = fileOfUri(uri);
    document.version = version;
    document.text = std::move(text);
    return document;
}

stageDocument *openDocuments::find(const std::string &uri)
{
    auto found = documents.find(uri);
    return found == documents.end() ? nullptr : &found->second;
}

std::string applyChange(stageDocument &document, const nlohmann::json &change, positionEncoding encoding)
{
    const std::string &text = change.at("text").get_ref<const std::string &>();
    if (!change.contains("range")) {
        document.text = text;
        return "";
    }
    lineIndex lines(document.text);
    const nlohmann::json &range = change.at("range");
    std::size_t start = placeOf(lines, range.at("start"), encoding), end = placeOf(lines, range.at("end"), encoding);
    if (start > end) return "a range that ends before it starts";
    if (document.text.size() - (end - start) + text.size() > largestBody)
        return "a change that makes the text longer than " + std::to_string(largestBody) + " bytes";
    document.text.replace(start, end - start, text);
    return "";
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
