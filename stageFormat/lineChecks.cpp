// lineChecks.cpp: the checks of one stage line. Each reads the line through the
// game's own reader and explains what the game will do with it.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hazardChecks.h"
#include "headers/rules.h"
#include "headers/stages.h"
#include "lineChecks.h"
#include "slipChecks.h"
#include "stageFormat/shortestFloat.h"

namespace {

// The limits past which the passes remove a thing are headers/rules.h's (a test holds
// them to headers/entities.h): enemies by x and y, bullets by y alone.
constexpr double framesInAMinute = 60 * framesPerSecond;

// Indexed by the field constants, fieldType through fieldMomentumY, so its order must follow
// theirs.
const char *const fieldNames[spawnFieldCount] = {"type", "x", "y", "size", "momentum x", "momentum y"};

const char *why(fieldProblem problem)
{
    switch (problem) {
    case fieldProblem::empty:
        return "it is empty";
    case fieldProblem::notANumber:
        return "it is not a number";
    case fieldProblem::tooLargeForWhole:
        return "it is too large for a whole number";
    case fieldProblem::outsideFloatRange:
        return "it is outside a float's range";
    case fieldProblem::none:
        break;
    }
    // Reached only for fieldProblem::none, which every caller here skips before asking why.
    return "it reads";
}

std::string number(float value) { return shortestFloat(value); }

std::string number(long long value) { return std::to_string(value); }

std::string whole(int value) { return number(static_cast<long long>(value)); }

std::string shown(std::string_view text) { return quotedLineText(text); }

std::string framesText(long long units)
{
    // Two units to a frame, rounded up: 1 unit is 1 frame, 3 units are 2 frames, 4 units are 2
    // frames.
    long long frames = (units + 1) / 2;
    return number(units) + (units == 1 ? " unit" : " units") + " (" + number(frames) +
           (frames == 1 ? " frame)" : " frames)");
}

// ---- what a line becomes ----

lineVerdict spawnVerdict(const spawnReading &spawn)
{
    lineVerdict verdict;
    // Every spawn line costs one unit, even one that spawns nothing.
    verdict.units = 1;
    if (!spawn.reads()) {
        verdict.kind = lineVerdict::spawnsNothing;
        return verdict;
    }
    // Only a line that reads carries its type, place, size and momentum into the verdict.
    verdict.kind = spawn.isBullet() ? lineVerdict::spawnsBullet : lineVerdict::spawnsEnemy;
    verdict.type = std::string(spawn.type());
    verdict.x = spawn.x;
    verdict.y = spawn.y;
    verdict.size = spawn.size;
    verdict.momentumX = spawn.momentumX;
    verdict.momentumY = spawn.momentumY;
    return verdict;
}

// ---- checks that look at the whole line ----

// A "#" after blanks or a byte-order mark: the author meant a comment.
bool checkNotAComment(const lineContext &at, const lineVerdict &verdict)
{
    std::string_view line = at.line;
    // A byte-order mark at the line's start counts as something before the '#', like blanks.
    std::size_t start = line.substr(0, 3) == byteOrderMark ? 3 : 0;
    std::size_t hash = start;
    while (hash < line.size() && isBlank(line[hash])) ++hash;
    // hash == 0 is a '#' in the first byte, a real comment; a line with no '#' after its blanks is
    // not this slip either.
    if (hash == 0 || hash >= line.size() || line[hash] != '#') return false;
    const char *before = start > 0 ? "a byte-order mark" : "white space";
    at.add(severity::error, "not-a-comment", hash,
           std::string("a comment's '#' must be the first character; after ") + before + " this line is " +
               verdictText(verdict));
    return true;
}

void checkWait(const lineContext &at, const waitReading &wait)
{
    // The text before the '/' that starts the wait's length: for "  Sleep/4" it is "  Sleep".
    std::string_view head = at.line.substr(0, wait.offset - 1);
    std::size_t lead = 0;
    while (lead < head.size() && isBlank(head[lead])) ++lead;
    // Indented means blanks and then nothing but Sleep or &Sleep; in line means the head holds
    // other text, so 'Sleep/' sits somewhere after the line's start.
    bool indented = lead > 0 && (head.substr(lead) == "Sleep" || head.substr(lead) == "&Sleep");
    bool inLine = head != "Sleep" && head != "&Sleep" && !indented;
    if (indented) {
        // The fix replaces the whole head with its unindented form and keeps the rest of the line.
        std::string meant = std::string(at.line.substr(lead));
        // An '&' after blanks is not the first byte, so it does not pair the line.
        bool marked = head[lead] == '&';
        std::string does = wait.reads() ? "it waits " + framesText(wait.units) : std::string("it waits nothing");
        at.add(severity::warning, "sleep-in-line", 0,
               "did you mean " + shown(meant) + "? the line begins with " + blanksText(head.substr(0, lead)) +
                   " before 'Sleep/': " +
                   (marked      ? "its '&' is not the first character, so it marks nothing; "
                    : lead == 1 ? "the game reads the line the same without it; "
                                : "the game reads the line the same without them; ") +
                   does,
               {0, head.size(), std::string(head.substr(lead))});
    }
    if (inLine) {
        std::string does = wait.reads() ? "it waits " + framesText(wait.units) : std::string("it waits nothing");
        // Pointed at the first 'Sleep/' in the line, the text that turned the line into a wait.
        at.add(severity::warning, "sleep-in-line", at.line.find("Sleep/"),
               "'Sleep/' makes this whole line a wait, whose length is read after the line's first '/': " + does);
    }
    // At most one of these findings: an empty length, any other problem, a length of zero or less,
    // and only then text ignored after the number, which an in-line wait never gets.
    if (wait.problem == fieldProblem::empty && wait.text.empty())
        at.add(severity::error, "wait-unreadable", wait.offset,
               "write the wait's length after the '/': nothing follows it, so the line waits nothing");
    else if (wait.problem != fieldProblem::none)
        at.add(severity::error, "wait-unreadable", wait.offset,
               "the wait's length " + shown(wait.text) + " does not read: " + why(wait.problem) +
                   "; the line waits nothing");
    else if (wait.units <= 0)
        at.add(severity::error, "wait-unreadable", wait.offset,
               "a wait of " + number(static_cast<long long>(wait.units)) + " waits nothing");
    else if (!inLine && !allBlank(wait.text.substr(wait.used)))
        at.add(severity::warning, "number-tail", wait.offset + wait.used,
               "the wait reads as " + number(static_cast<long long>(wait.units)) + "; the game ignores " +
                   shown(wait.text.substr(wait.used)));
}

// ---- checks of a spawn line ----

// The line with '/' where it has ',', when that gives six fields that read: the
// author wrote the fields apart with commas. Empty when it is not so.
std::string slashedLine(std::string_view line, const spawnReading &spawn)
{
    // Tried only for lines with fewer than six fields and some ','; "Core,400,200,10,0,1" becomes
    // "Core/400/200/10/0/1", kept only if that reads all six fields with nothing after them.
    if (spawn.written >= spawnFieldCount || line.find(',') == std::string_view::npos) return "";
    std::string slashed(line);
    std::replace(slashed.begin(), slashed.end(), ',', '/');
    const spawnReading meant = readSpawnLine(slashed);
    return meant.reads() && meant.written == spawnFieldCount && !meant.hasRest ? slashed : "";
}

// Another language's comment mark at the start of a line: "--" or "//".
bool startsLikeAComment(std::string_view line) { return line.substr(0, 2) == "--" || line.substr(0, 2) == "//"; }

void checkUnreadable(const lineContext &at, const spawnReading &spawn)
{
    std::string_view line = at.line;
    // From fieldX on: the first field that does not read gets the line's one finding, and the loop
    // returns.
    for (int i = fieldX; i < spawnFieldCount; ++i) {
        const spawnField &field = spawn.fields[i];
        if (field.problem == fieldProblem::none) continue;
        std::string written = number(static_cast<long long>(spawn.written));
        // Fields past those written read the last written one again, so its problem shows again
        // under this field's name.
        std::string repeat = i >= spawn.written
                                 ? " (the line has only " + written + (spawn.written == 1 ? " field" : " fields") +
                                       ", so this one reads the last again)"
                                 : "";
        std::string what = std::string("the ") + fieldNames[i] + " field " + shown(field.text) +
                           " does not read: " + why(field.problem) + repeat + "; the line spawns nothing";
        // A line ending in '/' has an empty last field; that case gets its own wording.
        if (field.problem == fieldProblem::empty && field.text.empty() && i == spawn.written - 1 && !line.empty() &&
            line.back() == '/')
            what = std::string("the ") + fieldNames[i] +
                   " field is the empty last field after the final '/': it does not read, so the line spawns nothing";
        // Fixes are tried in order: slashes for commas, then '#' for another language's comment
        // mark, then the bare reason, with a hint when the line has no '/' at all.
        std::string slashed = slashedLine(line, spawn);
        if (!slashed.empty()) {
            at.add(severity::error, "spawn-unreadable", field.offset,
                   "did you mean " + shown(slashed) +
                       "? the fields of a line are separated by '/', not ','; as written, " + what,
                   {0, line.size(), slashed});
        } else if (startsLikeAComment(line)) {
            // "--x" and "//x" both become "#x": the fix swaps the first two bytes for one '#'.
            std::string meant = "#" + std::string(line.substr(2));
            at.add(severity::error, "spawn-unreadable", 0,
                   "did you mean " + shown(meant) + "? a comment starts with '#'; without it this line is " +
                       "a spawn line that spawns nothing (it still takes a unit of time)",
                   {0, 2, "#"});
        } else {
            bool noSlash = line.find('/') == std::string_view::npos;
            at.add(severity::error, "spawn-unreadable", field.offset,
                   what + (noSlash ? " (the fields of a line are separated by '/'; a comment starts with '#')" : ""));
        }
        return;
    }
}

void checkFewFields(const lineContext &at, const spawnReading &spawn)
{
    // With all six fields written nothing repeats.
    if (spawn.written >= spawnFieldCount) return;
    std::string slashed = slashedLine(at.line, spawn);
    if (!slashed.empty()) {
        // Pointed at the last written field, the one that the missing fields repeat.
        at.add(severity::warning, "few-fields", spawn.fields[spawn.written - 1].offset,
               "did you mean " + shown(slashed) + "? the fields of a line are separated by '/', not ','; " +
                   "as written the line has only " + number(static_cast<long long>(spawn.written)) +
                   " of the 6 fields, and the last one repeats",
               {0, at.line.size(), slashed});
        return;
    }
    std::string repeated;
    // Names the repeated fields; with three written it gives "size, momentum x and momentum y".
    for (int i = spawn.written; i < spawnFieldCount; ++i)
        repeated += std::string(i == spawn.written ? "" : i + 1 == spawnFieldCount ? " and " : ", ") + fieldNames[i];
    const spawnField &last = spawn.fields[spawn.written - 1];
    at.add(severity::warning, "few-fields", last.offset,
           "only " + number(static_cast<long long>(spawn.written)) + " of the 6 fields: " + repeated + " read " +
               shown(last.text) + " again, giving size " + number(static_cast<long long>(spawn.size)) +
               " and momentum (" + number(spawn.momentumX) + ", " + number(spawn.momentumY) + ")");
}

std::string fieldValue(const spawnReading &spawn, int i)
{
    // The value as read, for a message; callers start at fieldX, so the type never reaches here
    // and the default is momentum y.
    switch (i) {
    case fieldX:
        return number(spawn.x);
    case fieldY:
        return number(spawn.y);
    case fieldSize:
        return number(static_cast<long long>(spawn.size));
    case fieldMomentumX:
        return number(spawn.momentumX);
    default:
        return number(spawn.momentumY);
    }
}

// A decimal field written with a ',' for its point ("2,5"), written with the point;
// empty when the field is not one.
std::string decimalWithAPoint(const spawnField &field, int i)
{
    // Size is left out, so its ',' is never taken for a point; for the others the byte where
    // reading stopped must be ','.
    if (i == fieldSize || field.used >= field.text.size() || field.text[field.used] != ',') return "";
    std::string meant(field.text);
    meant[field.used] = '.';
    float value = 0;
    std::size_t used = 0;
    // The swapped text must read to its end and reach beyond the point itself: "2,5" becomes
    // "2.5", while a ',' with no digit after it gives no fix.
    if (readDecimal(meant, value, used) != fieldProblem::none || !allBlank(std::string_view(meant).substr(used)) ||
        used <= field.used + 1)
        return "";
    return meant;
}

void checkTails(const lineContext &at, const spawnReading &spawn)
{
    std::size_t lastOffset = std::string::npos;
    for (int i = fieldX; i < spawnFieldCount; ++i) {
        const spawnField &field = spawn.fields[i];
        std::string_view tail = field.text.substr(field.used);
        // Fields past those written can share the last one's offset; lastOffset keeps one tail
        // from being reported more than once.
        if (field.offset == lastOffset || allBlank(tail)) continue;
        lastOffset = field.offset;
        std::string decimal = decimalWithAPoint(field, i);
        if (!decimal.empty()) {
            // The fix replaces the whole field with its form with a point.
            at.add(severity::warning, "number-tail", field.offset + field.used,
                   "did you mean " + shown(decimal) + "? a decimal is written with a '.', not a ','; the " +
                       fieldNames[i] + " field " + shown(field.text) + " reads as " + fieldValue(spawn, i) +
                       " and the game ignores " + shown(tail),
                   {field.offset, field.text.size(), decimal});
            continue;
        }
        at.add(severity::warning, "number-tail", field.offset + field.used,
               std::string("the ") + fieldNames[i] + " field " + shown(field.text) + " reads as " +
                   fieldValue(spawn, i) + "; the game ignores " + shown(tail));
    }
}

// The type without what makes it differ from a type the game knows.
std::string plainType(std::string_view type)
{
    // A leading byte-order mark, blanks and '&' are dropped and ASCII capitals lowered: " &CORE"
    // gives "core".
    if (type.substr(0, 3) == byteOrderMark) type.remove_prefix(3);
    std::string out;
    for (char c : type)
        if (!isBlank(c) && c != '&') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// The game's kind that a type names in another case or with blanks; none if no kind.
const spawnKind *kindOtherwiseWritten(std::string_view type)
{
    std::string plain = plainType(type);
    for (const spawnKind &kind : spawnKinds)
        if (plainType(kind.name) == plain) return &kind;
    return nullptr;
}

bool checkTypeCase(const lineContext &at, const spawnReading &spawn)
{
    std::string_view type = spawn.type();
    // A type the game knows is not a slip.
    if (isKnownType(type)) return false;
    const spawnKind *kind = kindOtherwiseWritten(type);
    if (kind == nullptr) return false;
    std::string_view meant = kind->name;
    std::string mark = type.substr(0, 3) == byteOrderMark ? " (it begins with a byte-order mark, which some editors "
                                                            "write at the start of a file)"
                                                          : "";
    const std::size_t offset = spawn.fields[fieldType].offset;
    // An '&' that blanks pushed into the type is kept in the fix, in front of the kind's name.
    std::string fixed = markKept(spawn) + std::string(meant);
    at.add(severity::warning, "type-case", offset,
           "did you mean " + shown(fixed) + "? the type " + shown(type) + " is not " + shown(meant) + mark +
               markNotFirst(spawn) + ", so this is an enemy that only drifts",
           {offset, type.size(), fixed});
    // True keeps checkTypeTypo from running, so one type gets at most one did-you-mean.
    return true;
}

bool checkNonFinite(const lineContext &at, const spawnReading &spawn)
{
    // Only the four float fields are checked, and only the first non-finite one is reported.
    const int number[] = {fieldX, fieldY, fieldMomentumX, fieldMomentumY};
    const float value[] = {spawn.x, spawn.y, spawn.momentumX, spawn.momentumY};
    for (int k = 0; k < 4; ++k) {
        if (std::isfinite(value[k])) continue;
        // ::number reaches the file's number function, which the local array of the same name
        // hides.
        at.add(severity::warning, "non-finite", spawn.fields[number[k]].offset,
               std::string("the ") + fieldNames[number[k]] + " is " + ::number(value[k]) +
                   ": the thing is never drawn where it can be seen, never leaves and never hits");
        // True keeps the place and path checks, which compare these values with limits, from
        // running.
        return true;
    }
    return false;
}

void checkSize(const lineContext &at, const spawnReading &spawn)
{
    std::size_t offset = spawn.fields[fieldSize].offset;
    if (spawn.size <= 0)
        at.add(severity::warning, "bad-size", offset,
               "a size of " + number(static_cast<long long>(spawn.size)) +
                   " draws nothing and can hardly touch anything");
    // Bullets and enemies are each held to their own picture's size.
    int picture = spawn.isBullet() ? bulletPictureSize : enemyPictureSize;
    if (spawn.size > picture)
        at.add(severity::note, "large-size", offset,
               "a size of " + number(static_cast<long long>(spawn.size)) + " is larger than the " +
                   (spawn.isBullet() ? "bullet" : "enemy") + " picture (" + number(static_cast<long long>(picture)) +
                   " pixels)");
}

bool checkEnemyPlace(const lineContext &at, const spawnReading &spawn)
{
    // The limits are inclusive: an enemy exactly on one is inside.
    bool xOut = spawn.x < enemyLeft || spawn.x > enemyRight;
    bool yOut = spawn.y < enemyTop || spawn.y > enemyBottom;
    // The x field is pointed at when x is out, otherwise the y field.
    if (xOut || yOut)
        at.add(severity::warning, "offscreen-start", spawn.fields[xOut ? fieldX : fieldY].offset,
               "an enemy at (" + number(spawn.x) + ", " + number(spawn.y) + ") is outside its limits (x from " +
                   whole(enemyLeft) + " to " + whole(enemyRight) + ", y from " + whole(enemyTop) + " to " +
                   whole(enemyBottom) + "): it is removed before it is ever drawn");
    else if (spawn.momentumX == 0 && spawn.momentumY == 0)
        at.add(severity::note, "still-enemy", spawn.fields[fieldMomentumX].offset,
               "an enemy with no momentum stays where it is until it is shot");
    // True when the start is out, so checkSpawn skips the path check.
    return xOut || yOut;
}

// True when it has said that the bullet is never where it can be seen.
bool checkBulletPlace(const lineContext &at, const spawnReading &spawn)
{
    // A bullet exactly on a limit is already out, unlike an enemy.
    if (spawn.y <= bulletTop || spawn.y >= bulletBottom) {
        at.add(severity::warning, "offscreen-start", spawn.fields[fieldY].offset,
               "a bullet at y = " + number(spawn.y) + " is at or beyond its limits (y above " + whole(bulletTop) +
                   " and below " + whole(bulletBottom) + "): it is removed before it is ever drawn");
        return true;
    }
    double speed = spawn.momentumY;
    // Bullets leave only by y, so without vertical momentum one never leaves, whatever its
    // sideways momentum.
    if (speed == 0) {
        at.add(severity::warning, "never-leaves", spawn.fields[fieldMomentumY].offset,
               "a bullet with no vertical momentum never leaves: bullets leave only past the top or the bottom");
        return true;
    }
    // Frames until it passes the limit it moves toward; past a minute's worth the count is told in
    // minutes, rounded, so 2.6 minutes' worth reads as about 3 minutes.
    double frames = speed > 0 ? (bulletBottom - spawn.y) / speed : (spawn.y - bulletTop) / -speed;
    if (frames > framesInAMinute)
        at.add(severity::warning, "never-leaves", spawn.fields[fieldMomentumY].offset,
               "a bullet moving " + number(spawn.momentumY) + " pixels a frame stays on the field for about " +
                   number(static_cast<long long>(std::lround(frames / framesInAMinute))) + " minutes");
    // False lets checkNeverSeen ask whether it is ever drawn.
    return false;
}

void checkSpawn(const lineContext &at, const spawnReading &spawn)
{
    // A line that does not read gets only the unreadable finding.
    if (!spawn.reads()) return checkUnreadable(at, spawn);
    // The checks below do not stop one another except where their results are tested, so several
    // findings can land on one line.
    checkFewFields(at, spawn);
    checkTails(at, spawn);
    if (!checkTypeCase(at, spawn)) checkTypeTypo(at, spawn);
    checkSize(at, spawn);
    // Place and path checks run only on finite values, each kind by its own limits, and a path is
    // checked only when the start lies inside them.
    if (!checkNonFinite(at, spawn)) {
        if (!spawn.isBullet() && !checkEnemyPlace(at, spawn))
            checkSinkingShooter(at, spawn);
        else if (spawn.isBullet() && !checkBulletPlace(at, spawn))
            checkNeverSeen(at, spawn);
    }
    // restOffset equal to the line's length means one '/' ends the line right after the sixth
    // field, with nothing past it.
    if (spawn.hasRest && spawn.restOffset == at.line.size()) {
        const spawnField &last = spawn.fields[fieldMomentumY];
        // Drops that final '/'; the fix covers the last field and the '/' after it and writes the
        // field alone.
        std::string meant(at.line.substr(0, spawn.restOffset - 1));
        at.add(severity::note, "trailing-fields", spawn.restOffset - 1,
               "did you mean " + shown(meant) + "? the '/' at the end starts an empty last field after the " +
                   "final '/', which the game ignores: the line reads the same without it",
               {last.offset, last.text.size() + 1, std::string(last.text)});
    } else if (spawn.hasRest)
        at.add(severity::note, "trailing-fields", spawn.restOffset,
               "the text after the sixth field, " + shown(at.line.substr(spawn.restOffset)) +
                   ", is ignored: fine for a note");
}

} // namespace

void keepSource(diagnostic &found, std::string_view line, sourceKept kept)
{
    // The whole line is kept when asked for or when it fits in longestQuote bytes; sourceStart and
    // sourceCut keep their defaults.
    if (kept == sourceKept::wholeLine || line.size() <= longestQuote) {
        found.source = line;
        return;
    }
    // The column in the middle where it can be, and the line's last bytes for a
    // column at its end.
    std::size_t at = std::min(found.column - 1, line.size());
    // Aims to put the column in the middle: for a 500-byte line, longestQuote 100 and column 301,
    // at is 300 and wanted 250; for column 481, at is 480 and wanted is capped at 400, the last
    // 100 bytes.
    std::size_t wanted = std::min(at > longestQuote / 2 ? at - longestQuote / 2 : 0, line.size() - longestQuote);
    // Both cuts go through characterCut, and the length is counted so that the end aims at wanted
    // + longestQuote whatever start turned out to be.
    std::size_t start = characterCut(line, wanted);
    std::size_t length = characterCut(line.substr(start), longestQuote + wanted - start);
    found.source = line.substr(start, length);
    found.sourceStart = start;
    // Set when bytes of the line follow the kept stretch.
    found.sourceCut = start + length < line.size();
}

std::string blanksText(std::string_view blanks)
{
    // True when every byte is c; an empty run counts as all spaces.
    auto all = [&](char c) { return blanks.find_first_not_of(c) == std::string_view::npos; };
    std::string count = number(static_cast<long long>(blanks.size()));
    bool one = blanks.size() == 1;
    if (all(' ')) return one ? "a space" : count + " spaces";
    if (all('\t')) return one ? "a tab" : count + " tabs";
    // Mixed blanks are shown quoted rather than counted.
    return "white space (" + quotedLineText(blanks) + ")";
}

std::string markKept(const spawnReading &spawn)
{
    std::string_view type = spawn.type();
    std::size_t first = 0;
    while (first < type.size() && isBlank(type[first])) ++first;
    // Gives '&' only when the line's own mark did not take it and blanks come before it: " &Core"
    // gives "&" for the fix.
    return !spawn.marked && first > 0 && first < type.size() && type[first] == '&' ? "&" : "";
}

std::string markNotFirst(const spawnReading &spawn)
{
    return markKept(spawn).empty() ? ""
                                   : " (the white space before its '&' makes the '&' part of the type, not the "
                                     "mark that pairs the line)";
}

std::string numberText(float value) { return number(value); }
std::string numberText(long long value) { return number(value); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// Empty text counts as blank.
bool allBlank(std::string_view text)
{
    for (char c : text)
        if (!isBlank(c)) return false;
    return true;
}

std::string verdictText(const lineVerdict &verdict)
{
    switch (verdict.kind) {
    case lineVerdict::waits:
        return "a wait of " + framesText(verdict.units);
    case lineVerdict::waitsNothing:
        return "a wait that waits nothing";
    case lineVerdict::spawnsEnemy:
        return "an enemy " + shown(verdict.type) + " at (" + number(verdict.x) + ", " + number(verdict.y) + ")";
    case lineVerdict::spawnsBullet:
        return "a bullet at (" + number(verdict.x) + ", " + number(verdict.y) + ")";
    case lineVerdict::spawnsNothing:
        return "a spawn line that spawns nothing (it still takes a unit of time)";
    case lineVerdict::skipped:
        break;
    }
    // Also reached for lineVerdict::skipped.
    return "skipped";
}

lineVerdict checkLine(std::string_view line, std::size_t number, std::vector<diagnostic> &out, sourceKept kept)
{
    const lineContext at{line, number, out, kept};
    switch (kindOfLine(line)) {
    case lineKind::skipped:
        // A skipped line gives the default verdict and no findings.
        return {};
    case lineKind::wait: {
        const waitReading wait = readWaitLine(line);
        lineVerdict verdict;
        verdict.kind = wait.reads() ? lineVerdict::waits : lineVerdict::waitsNothing;
        // A wait that does not read takes no units.
        verdict.units = wait.reads() ? wait.units : 0;
        // When not-a-comment fires, it is the line's only finding.
        if (!checkNotAComment(at, verdict)) checkWait(at, wait);
        return verdict;
    }
    case lineKind::spawn:
        break;
    }
    if (line == waitText) { // the interpreter takes an entry that is just its wait text for a wait of one
        lineVerdict verdict;
        verdict.kind = lineVerdict::waits;
        verdict.units = 1;
        return verdict;
    }
    const spawnReading spawn = readSpawnLine(line);
    lineVerdict verdict = spawnVerdict(spawn);
    // The three whole-line checks go in order and each stops the rest: a '#' after blanks, then
    // blank spaces, then a wait slip; the verdict is returned either way.
    if (checkNotAComment(at, verdict) || checkBlankSpaces(at) || checkWaitSlip(at, verdict)) return verdict;
    checkSpawn(at, spawn);
    return verdict;
}
