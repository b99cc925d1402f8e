// stageLine.cpp: the reading of one stage line, its kind, its wait and its fields.
#include "stageLine.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>

// The short paths below rely on float arithmetic being done in float, as on x86-64.
static_assert(FLT_EVAL_METHOD == 0, "float expressions must be evaluated in float");

bool nextStageLine(std::istream &file, std::string &line)
{
    if (!std::getline(file, line)) return false;
    // Only a carriage return that stands before a line feed ends the line.
    if (!file.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool nextStageLine(std::string_view text, std::size_t &at, std::string_view &line)
{
    if (at >= text.size()) return false;
    std::size_t end = text.find('\n', at);
    bool ended = end != std::string_view::npos;
    line = text.substr(at, (ended ? end : text.size()) - at);
    at = ended ? end + 1 : text.size();
    if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

lineKind kindOfLine(std::string_view line)
{
    if (line.empty() || line[0] == '#') return lineKind::skipped;
    if (line.find("Sleep/") != std::string_view::npos) return lineKind::wait;
    return lineKind::spawn;
}

namespace {

// White space as the C library skips it before a number (the "C" locale: the game
// never sets another).
bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the number starts after white space and a sign.
std::size_t skipSpaceAndSign(std::string_view text, bool &negative)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    return i;
}

// Most fields are short plain numbers ("400", "-2.5"), read here without the C
// library, to the same value: a whole number of up to nine digits; a decimal whose
// digits make at most 2^24 with at most ten after the point, which one float
// division gives exactly as the C library rounds it (the digits and the power of ten
// are both exact floats, and the division rounds correctly). False for anything
// else, which the C library then reads.
bool readShortWhole(std::string_view text, int &out, std::size_t &used)
{
    bool negative;
    std::size_t i = skipSpaceAndSign(text, negative), first = i;
    std::int32_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (i - first == 9) return false;
        value = value * 10 + (text[i] - '0');
    }
    if (i == first) return false;
    out = negative ? -value : value;
    used = i;
    return true;
}

constexpr float powersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

bool readShortDecimal(std::string_view text, float &out, std::size_t &used)
{
    bool negative;
    std::size_t i = skipSpaceAndSign(text, negative);
    std::uint32_t digits = 0;
    int afterPoint = 0, count = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(text[i])) break;
        if (digits > 1677721 || (point && afterPoint == 10)) return false;
        digits = digits * 10 + static_cast<std::uint32_t>(text[i] - '0');
        afterPoint += point;
        ++count;
    }
    // An exponent, a hexadecimal number or the words are left to the C library.
    if (count == 0 || digits > (1u << 24)) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'x' || text[i] == 'X')) return false;
    float value = static_cast<float>(digits);
    if (afterPoint > 0) value /= powersOfTen[afterPoint];
    out = negative ? -value : value;
    used = i;
    return true;
}

} // namespace

// The C library reads up to a NUL byte, as the game always has: the text is copied
// into a string so that it ends where the field ends, and only up to its first NUL,
// past which the library never reads (a field of a file of NUL bytes is all of it).
fieldProblem readWhole(std::string_view text, int &out, std::size_t &used)
{
    used = 0;
    if (text.empty()) return fieldProblem::empty;
    if (readShortWhole(text, out, used)) return fieldProblem::none;
    const std::string copy(text.substr(0, text.find('\0')));
    const char *start = copy.c_str();
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    if (end == start) return fieldProblem::notANumber;
    used = static_cast<std::size_t>(end - start);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return fieldProblem::tooLargeForWhole;
    out = static_cast<int>(value);
    return fieldProblem::none;
}

fieldProblem readDecimal(std::string_view text, float &out, std::size_t &used)
{
    used = 0;
    if (text.empty()) return fieldProblem::empty;
    if (readShortDecimal(text, out, used)) return fieldProblem::none;
    const std::string copy(text.substr(0, text.find('\0')));
    const char *start = copy.c_str();
    char *end = nullptr;
    errno = 0;
    float value = std::strtof(start, &end);
    if (end == start) return fieldProblem::notANumber;
    used = static_cast<std::size_t>(end - start);
    if (errno == ERANGE) return fieldProblem::outsideFloatRange;
    out = value;
    return fieldProblem::none;
}

bool readWhole(const std::string &text, int &out)
{
    std::size_t used;
    return readWhole(std::string_view(text), out, used) == fieldProblem::none;
}

bool readDecimal(const std::string &text, float &out)
{
    std::size_t used;
    return readDecimal(std::string_view(text), out, used) == fieldProblem::none;
}

// A wait's length is read after the first "/" of the line, so &Sleep/4 waits 4.
waitReading readWaitLine(std::string_view line)
{
    waitReading wait;
    std::size_t slash = line.find('/');
    wait.offset = slash == std::string_view::npos ? line.size() : slash + 1;
    wait.text = line.substr(wait.offset);
    wait.problem = readWhole(wait.text, wait.units, wait.used);
    return wait;
}

namespace {

// The remaining text of a spawn line and where it starts in the line. A field is the
// text up to the next "/"; the rest loses that much only while it still holds a "/".
struct fieldCursor {
    std::string_view rest;
    std::size_t offset;
    bool slashFollows = false;
    bool noSlashLeft = false; // every field from here on is the rest again

    // Fields are short: a plain loop finds the "/" sooner than a library search. The
    // field is written in place, member by member, to stay cheap on a long stage; the
    // rest is looked through once, not once for each field it stands for.
    void next(spawnField &field)
    {
        std::size_t slash = noSlashLeft ? rest.size() : 0;
        while (slash < rest.size() && rest[slash] != '/') ++slash;
        noSlashLeft = slash == rest.size();
        field.text = rest.substr(0, slash);
        field.offset = offset;
        slashFollows = slash < rest.size();
        if (slashFollows) {
            rest.remove_prefix(slash + 1);
            offset += slash + 1;
        }
    }
};

void readDecimalField(spawnField &field, float &out) { field.problem = readDecimal(field.text, out, field.used); }

} // namespace

spawnReading readSpawnLine(std::string_view line)
{
    spawnReading spawn;
    spawn.marked = !line.empty() && line[0] == '&';
    fieldCursor cursor{line.substr(spawn.marked ? 1 : 0), spawn.marked ? 1u : 0u};
    spawn.written = 1;
    for (int i = 0; i < spawnFieldCount; ++i) {
        cursor.next(spawn.fields[i]);
        if (cursor.slashFollows && i + 1 < spawnFieldCount) ++spawn.written;
    }
    spawn.hasRest = cursor.slashFollows;
    spawn.restOffset = cursor.offset;
    readDecimalField(spawn.fields[fieldX], spawn.x);
    readDecimalField(spawn.fields[fieldY], spawn.y);
    spawnField &size = spawn.fields[fieldSize];
    size.problem = readWhole(size.text, spawn.size, size.used);
    readDecimalField(spawn.fields[fieldMomentumX], spawn.momentumX);
    readDecimalField(spawn.fields[fieldMomentumY], spawn.momentumY);
    return spawn;
}

bool spawnReading::reads() const
{
    for (int i = fieldX; i < spawnFieldCount; ++i)
        if (fields[i].problem != fieldProblem::none) return false;
    return true;
}
