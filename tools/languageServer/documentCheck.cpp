// documentCheck.cpp: checking an open document where its text lies, without a copy,
// and keeping the first of its findings: the checker's, and one for each line of the
// game's that the editor shows as more than one.
#include <algorithm>
#include <istream>
#include <streambuf>

#include "serverBounds.h"
#include "stageFeatures.h"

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

// The game's lines that hold a lone CR, each once, in order.
std::vector<std::size_t> joinedGameLines(const lineIndex &lines)
{
    std::vector<std::size_t> found;
    for (std::size_t number : lines.joinedLines()) {
        std::size_t gameLine = lines.gameLineOf(number);
        if (found.empty() || found.back() != gameLine) found.push_back(gameLine);
    }
    return found;
}

// The finding of a game's line that the editor shows as more than one: on the first
// line that a lone CR starts.
diagnostic joinedLinesFinding(const lineIndex &lines, std::size_t gameLine, const std::string &file)
{
    std::size_t start = lines.startOfGameLine(gameLine);
    std::size_t joined = lines.offsetOf(lines.firstLineOfGame(gameLine) + 1, 0, positionEncoding::utf8);
    return {severity::warning,
            loneCarriageReturn,
            file,
            gameLine,
            joined - start + 1,
            "a carriage return without a line feed ends a line for the editor, not for the game: it reads " +
                editorLinesOfGame(lines, gameLine),
            std::string(lines.gameLine(gameLine)),
            {}};
}

// The first findings of both lists, in line order, and how many are left out (with
// the checker's own that it did not keep).
void keepFirst(stageDocument &document, std::vector<diagnostic> &found, std::size_t notKept, const lineIndex &lines)
{
    std::vector<std::size_t> joined = joinedGameLines(lines);
    document.diagnostics.clear();
    std::size_t total = 0, next = 0;
    auto keep = [&](auto &&make) {
        if (document.diagnostics.size() <= mostPublished) document.diagnostics.push_back(make());
        ++total;
    };
    auto keepJoinedBefore = [&](std::size_t line) {
        for (; next < joined.size() && joined[next] < line; ++next)
            keep([&] { return joinedLinesFinding(lines, joined[next], document.file); });
    };
    for (diagnostic &one : found) {
        keepJoinedBefore(one.line);
        keep([&] { return std::move(one); });
    }
    keepJoinedBefore(std::string::npos);
    total += notKept;
    document.leftOut = total > mostPublished ? total - mostPublished : 0;
}

} // namespace

void checkDocument(stageDocument &document, const lineIndex &lines)
{
    textStream buffer(document.text);
    std::istream in(&buffer);
    document.timed.clear();
    auto onRow = [&](const timelineRow &row) {
        document.timed.push_back({row.line, row.firstFrame, row.lastFrame, row.verdict.units, row.verdict.kind});
    };
    // Past the first findings that are published, the checker's are only counted.
    stageReport report = checkStageStream(in, document.file, {}, onRow, sourceKept::wholeLine, mostPublished + 1);
    keepFirst(document, report.diagnostics, report.leftOut, lines);
    document.summary = report.summary;
}

std::string editorLinesOfGame(const lineIndex &lines, std::size_t gameLine)
{
    std::size_t first = lines.firstLineOfGame(gameLine) + 1, last = lines.firstLineOfGame(gameLine + 1);
    return "lines " + std::to_string(first) + (last == first + 1 ? " and " : " to ") + std::to_string(last) +
           " as one, its line " + std::to_string(gameLine);
}
