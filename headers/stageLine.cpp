// stageLine.cpp: the reading of one stage line, its kind, its wait and its fields.
#include "stageLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

bool nextStageLine(std::istream &file, std::string &line)
{
    if (!std::getline(file, line)) return false;
    // Only a carriage return that stands before a line feed ends the line.
    if (!file.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

lineKind kindOfLine(std::string_view line)
{
    if (line.empty() || line[0] == '#') return lineKind::skipped;
    if (line.find("Sleep/") != std::string_view::npos) return lineKind::wait;
    return lineKind::spawn;
}

// The C library reads up to a NUL byte, as the game always has: the text is copied
// into a string so that it ends where the field ends.
fieldProblem readWhole(std::string_view text, int &out, std::size_t &used)
{
    used = 0;
    if (text.empty()) return fieldProblem::empty;
    const std::string copy(text);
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
    const std::string copy(text);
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

    spawnField next()
    {
        std::size_t slash = rest.find('/');
        spawnField field{rest.substr(0, slash), offset};
        slashFollows = slash != std::string_view::npos;
        if (slashFollows) {
            rest.remove_prefix(slash + 1);
            offset += slash + 1;
        }
        return field;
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
        spawn.fields[i] = cursor.next();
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
