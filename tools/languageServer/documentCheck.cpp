// documentCheck.cpp: checking an open document where its text lies, without a copy,
// from the walk point before a change on, and keeping the first of its findings: the
// checker's, and one for each line of the game's that the editor shows as more than one.
#include <algorithm>
#include <iterator>

#include "serverBounds.h"
#include "stageFeatures.h"

namespace {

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

stageWalk freshWalk(const stageDocument &document)
{
    // Past the first findings that are published, the checker's are only counted.
    return stageWalk(document.file, {}, mostPublished + 1, sourceKept::wholeLine);
}

// The index of an earlier walk's point before a line (`walked` lines before it), or
// past the end for none.
std::size_t pointAt(const std::vector<walkPoint> &points, std::size_t walked)
{
    if (points.empty() || walked < points.front().walk.lines()) return points.size();
    std::size_t at = (walked - points.front().walk.lines()) / walkPointLines;
    return at < points.size() && points[at].walk.lines() == walked ? at : points.size();
}

std::size_t offsetBy(std::size_t value, long long by)
{
    return static_cast<std::size_t>(static_cast<long long>(value) + by);
}

// The walk kept as it stands before the line that starts at `offset`, without the
// findings it holds (the document's first ones).
void keepPoint(std::vector<walkPoint> &points, stageWalk &walk, std::size_t offset, std::size_t timed)
{
    std::vector<diagnostic> held = std::move(walk.report().diagnostics);
    walk.report().diagnostics.clear();
    points.push_back({offset, timed, held.size(), walk});
    walk.report().diagnostics = std::move(held);
}

// The timed lines from `from` to `to` replaced by those walked again: in place when
// there are as many, as there are after most edits of a long stage.
void replaceRows(std::vector<timedLine> &rows, std::size_t from, std::size_t to, const std::vector<timedLine> &fresh)
{
    auto at = [&](std::size_t index) { return rows.begin() + static_cast<std::ptrdiff_t>(index); };
    if (to - from == fresh.size()) {
        std::copy(fresh.begin(), fresh.end(), at(from));
        return;
    }
    rows.erase(at(from), at(to));
    rows.insert(at(from), fresh.begin(), fresh.end());
}

// The walk goes on as the earlier one did from its point `old`, the first of `later`:
// the rest of that walk (its timed lines, findings and points, their bytes moved by
// the change) joins it.
stageReport joinTheRest(stageDocument &document, stageWalk &walk, std::vector<walkPoint> later,
                        std::vector<diagnostic> &beforeFindings, std::size_t startRows,
                        const std::vector<timedLine> &timed, long long moved)
{
    const walkPoint old = later.front();
    long long rows = static_cast<long long>(startRows + timed.size()) - static_cast<long long>(old.timed);
    long long kept = static_cast<long long>(walk.report().diagnostics.size()) - static_cast<long long>(old.findings);
    replaceRows(document.timed, startRows, old.timed, timed);
    std::vector<diagnostic> rest(
        std::make_move_iterator(beforeFindings.begin() + static_cast<std::ptrdiff_t>(old.findings)),
        std::make_move_iterator(beforeFindings.end()));
    for (walkPoint &point : later) {
        point.walk.countAlso(old.walk, walk);
        point.offset = offsetBy(point.offset, moved);
        point.timed = offsetBy(point.timed, rows);
        point.findings = offsetBy(point.findings, kept);
        document.walkPoints.push_back(std::move(point));
    }
    stageReport beforeEnd;
    beforeEnd.summary = document.summary;
    beforeEnd.leftOut = document.checkerLeftOut;
    return walk.finishAs(old.walk, beforeEnd, std::move(rest));
}

} // namespace

void checkDocument(stageDocument &document, const lineIndex &lines, const textChange &change)
{
    std::vector<walkPoint> &points = document.walkPoints;
    // The last point at or before the first byte changed: what comes before it is as it was.
    auto from = std::upper_bound(points.begin(), points.end(), change.first,
                                 [](std::size_t byte, const walkPoint &point) { return byte < point.offset; });
    walkPoint start = from == points.begin() ? walkPoint{0, 0, 0, freshWalk(document)} : *std::prev(from);
    if (from != points.begin()) --from;
    std::vector<walkPoint> before(std::make_move_iterator(from), std::make_move_iterator(points.end()));
    points.erase(from, points.end());
    std::vector<diagnostic> beforeFindings = std::move(document.checkerFindings);
    // The timed lines walked again, which take the place of those from the start point on.
    std::vector<timedLine> timed;
    stageWalk walk = std::move(start.walk);
    walk.report().diagnostics.assign(
        std::make_move_iterator(beforeFindings.begin()),
        std::make_move_iterator(beforeFindings.begin() + static_cast<std::ptrdiff_t>(start.findings)));
    auto onRow = [&](const timelineRow &row) {
        timed.push_back({row.line, row.firstFrame, row.lastFrame, row.verdict.units, row.verdict.kind});
    };
    // The points before the change keep their places; those after it move with its bytes.
    const long long moved = static_cast<long long>(document.text.size()) - static_cast<long long>(document.checkedSize);
    stageReport report;
    bool finished = false;
    std::string_view text = document.text, line;
    for (std::size_t at = start.offset, next = 0;; at = next) {
        if (walk.lines() % walkPointLines == 0) {
            std::size_t old = pointAt(before, walk.lines());
            if (old < before.size() && change.sameLines && at >= change.end &&
                at == offsetBy(before[old].offset, moved) &&
                walk.goesOnAs(before[old].walk, before[old].findings, beforeFindings.size() - before[old].findings,
                              document.checkerLeftOut)) {
                before.erase(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(old));
                report = joinTheRest(document, walk, std::move(before), beforeFindings, start.timed, timed, moved);
                finished = true;
                break;
            }
            keepPoint(points, walk, at, start.timed + timed.size());
        }
        next = at;
        if (!nextStageLine(text, next, line)) break;
        walk.see(line, onRow);
    }
    if (!finished) {
        report = walk.finish();
        replaceRows(document.timed, start.timed, document.timed.size(), timed);
    }
    document.checkedSize = document.text.size();
    document.checkerLeftOut = report.leftOut;
    document.checkerFindings = report.diagnostics;
    keepFirst(document, report.diagnostics, report.leftOut, lines);
    document.summary = report.summary;
}

std::string editorLinesOfGame(const lineIndex &lines, std::size_t gameLine)
{
    std::size_t first = lines.firstLineOfGame(gameLine) + 1, last = lines.firstLineOfGame(gameLine + 1);
    return "lines " + std::to_string(first) + (last == first + 1 ? " and " : " to ") + std::to_string(last) +
           " as one, its line " + std::to_string(gameLine);
}
