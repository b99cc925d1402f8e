// traceReader.cpp: the trace's notation read back: names, quoted strings with their
// escapes, integers, %.9g floats with nan and inf, and the fields of each call that
// the trace defines. Calls the trace does not define are accepted with any fields.
#include "traceReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "stageFormat/escapedBytes.h"

namespace {

// i: integer, f: float, s: string, c: a colour's four integers 0-255.
struct signature {
    std::string_view name;
    std::string_view fields;
};

// Each letter is one field except c, which is four; DrawTextEx's "sffffc" is 1 + 4 + 4 = 9 fields.
constexpr std::array<signature, 21> knownCalls{{
    {"InitWindow", "iis"},
    {"InitAudioDevice", ""},
    {"CloseAudioDevice", ""},
    {"LoadTexture", "sii"},
    {"LoadSound", "s"},
    {"LoadFontEx", "sii"},
    {"SetSoundVolume", "sf"},
    {"SetTargetFPS", "i"},
    {"SetExitKey", "i"},
    {"frame", "i"},
    {"BeginDrawing", ""},
    {"EndDrawing", ""},
    {"ClearBackground", "c"},
    {"DrawTexturePro", "sfffffffffffc"},
    {"DrawCircle", "iifc"},
    {"DrawTextEx", "sffffc"},
    {"PlaySound", "s"},
    {"CloseWindow", ""},
    {"DrawRectangle", "iiiic"},
    {"DrawRectangleLines", "iiiic"},
    {"DrawRectangleLinesEx", "fffffc"},
}};

// A line longer than any real call: a bound on memory, whatever the input.
constexpr std::size_t longestLine = 1 << 20;

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// Part of a line in a one-line message: its start only, with control bytes as \xHH.
std::string shown(std::string_view text) { return shownText(text, 40); }

// Only lower-case hex is read. Any other byte gives -1, which readEscape refuses.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

class lineParser {
public:
    lineParser(std::string_view line, long long number) : line(line), number(number) {}

    [[noreturn]] void fail(std::size_t at, const std::string &message) const
    {
        throw traceError(number, static_cast<int>(at) + 1, message);
    }

    void parse(traceCall &call)
    {
        call.line = number;
        call.fields.clear();
        std::size_t end = 0;
        if (line.empty()) fail(0, "empty line");
        if (!isNameStart(line[0])) fail(0, "not a trace line: it does not start with a call name");
        while (end < line.size() && isNameChar(line[end])) ++end;
        call.name.assign(line.substr(0, end));
        pos = end;
        // Each field must follow exactly one space. A second space, or a trailing one, leaves an
        // empty field, which readNumber refuses.
        while (pos < line.size()) {
            if (line[pos] != ' ') fail(pos, "expected one space before the next field");
            ++pos;
            traceField &field = call.fields.emplace_back();
            // Columns are 1-based and point at the field's first byte, which is the quote for a
            // string.
            field.column = static_cast<int>(pos) + 1;
            if (pos < line.size() && line[pos] == '"')
                readString(field);
            else
                readNumber(field);
        }
    }

private:
    std::string_view line;
    long long number;
    std::size_t pos = 0;

    void readString(traceField &field)
    {
        field.isText = true;
        field.text.clear();
        std::size_t start = pos++;
        while (true) {
            if (pos >= line.size()) fail(start, "string not closed");
            unsigned char c = static_cast<unsigned char>(line[pos]);
            if (c == '"') break;
            // Bytes 0x80 and above are kept as they are; only ASCII control bytes must be escaped.
            if (c < 0x20 || c == 0x7f) fail(pos, "raw control byte in a string");
            if (c == '\\')
                readEscape(field.text);
            else
                field.text += static_cast<char>(c), ++pos;
        }
        // This steps past the closing quote, so the next byte should be the space before the next
        // field.
        ++pos;
    }

    void readEscape(std::string &out)
    {
        // Errors point at the backslash, not at the bad byte after it.
        std::size_t at = pos;
        if (pos + 1 >= line.size()) fail(at, "escape at the end of the line");
        char kind = line[pos + 1];
        pos += 2;
        switch (kind) {
        case '\\':
            out += '\\';
            return;
        case '"':
            out += '"';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'x':
            break;
        default:
            fail(at, "unknown escape \\" + shown(std::string_view(&kind, 1)));
        }
        // A digit missing at the end of the line counts as not a digit, so a \x at the end is
        // refused just like \xg1.
        int high = pos < line.size() ? hexDigit(line[pos]) : -1;
        int low = pos + 1 < line.size() ? hexDigit(line[pos + 1]) : -1;
        if (high < 0 || low < 0) fail(at, "\\x needs two lower-case hex digits");
        // Example: \x1f gives 1 * 16 + 15 = 31.
        out += static_cast<char>(high * 16 + low);
        pos += 2;
    }

    void readNumber(traceField &field)
    {
        std::size_t start = pos;
        bool digitsOnly = true, allowed = true;
        // The token runs to the next space. digitsOnly allows a minus only as its first byte.
        for (; pos < line.size() && line[pos] != ' '; ++pos) {
            char c = line[pos];
            bool digit = c >= '0' && c <= '9';
            digitsOnly = digitsOnly && (digit || (c == '-' && pos == start));
            allowed = allowed && (digit || c == '-' || c == '+' || c == '.' || c == 'e');
        }
        std::string_view token = line.substr(start, pos - start);
        if (token.empty()) fail(start, "empty field");
        field.isText = false;
        // A lone minus is not an integer, and from_chars then refuses it as a number.
        field.isWhole = digitsOnly && token != "-";
        // nan and inf are checked before the allowed test, because their letters are not in it.
        if (token == "nan" || token == "inf" || token == "-inf") {
            field.number = token == "nan" ? NAN : (token[0] == '-' ? -INFINITY : INFINITY);
            return;
        }
        if (!allowed) fail(start, "not a number: " + shown(token));
        // A token of up to 15 bytes has at most 15 digits, so it stays below 10^15, within both
        // long long and a double's exact integers. Longer whole tokens go through from_chars.
        if (field.isWhole && token.size() <= 15) {
            field.number = wholeNumber(token);
            return;
        }
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), field.number);
        // end must reach the token's end, so trailing bytes, as in "1.2.3", are refused instead of
        // read as 1.2.
        if (error != std::errc() || end != token.data() + token.size()) fail(start, "not a number: " + shown(token));
    }

    // Most fields are short integers: read without the general float parser.
    static double wholeNumber(std::string_view token)
    {
        bool negative = token[0] == '-';
        long long value = 0;
        // The caller's 15-byte limit keeps value at or below 999999999999999, within long long.
        for (std::size_t i = negative ? 1 : 0; i < token.size(); ++i) value = value * 10 + (token[i] - '0');
        return static_cast<double>(negative ? -value : value);
    }
};

const signature *findSignature(const std::string &name)
{
    for (const signature &s : knownCalls)
        if (s.name == name) return &s;
    return nullptr;
}

std::size_t fieldCount(std::string_view fields)
{
    std::size_t count = 0;
    for (char kind : fields) count += kind == 'c' ? 4 : 1;
    return count;
}

void checkField(const traceCall &call, const traceField &field, char kind)
{
    auto fail = [&](const std::string &what) { throw traceError(call.line, field.column, call.name + ": " + what); };
    if (kind == 's') {
        if (!field.isText) fail("expected a string");
        return;
    }
    if (field.isText) fail("expected a number, not a string");
    if (kind == 'f') return;
    if (!field.isWhole) fail("expected an integer");
    // 9.0e15 lies just under 2^53, so every accepted integer is held exactly by the double.
    if (std::fabs(field.number) > 9.0e15) fail("integer out of range");
    // Each of a colour's four fields comes through here with kind c.
    if (kind == 'c' && (field.number < 0 || field.number > 255)) fail("colour component out of 0-255");
}

void checkSignature(const traceCall &call)
{
    const signature *s = findSignature(call.name);
    // Names not in knownCalls are accepted with any fields.
    if (s == nullptr) return;
    std::size_t want = fieldCount(s->fields);
    // A wrong count is found before any field's kind is checked, and it is reported at column 1.
    if (call.fields.size() != want)
        throw traceError(call.line, 1,
                         call.name + ": " + std::to_string(want) + " fields expected, " +
                             std::to_string(call.fields.size()) + " found");
    std::size_t i = 0;
    for (char kind : s->fields)
        for (int n = 0; n < (kind == 'c' ? 4 : 1); ++n) checkField(call, call.fields[i++], kind);
}

} // namespace

// The cast truncates toward zero. For known calls, checkSignature has made integer fields whole,
// so nothing is lost; i must be below fields.size().
long long traceCall::whole(std::size_t i) const { return static_cast<long long>(fields[i].number); }

float traceCall::real(std::size_t i) const { return static_cast<float>(fields[i].number); }

Color traceCall::color(std::size_t i) const
{
    // This reads four fields from i on, as red, green, blue and alpha; for known calls checkField
    // holds each one to 0-255.
    auto part = [&](std::size_t k) { return static_cast<unsigned char>(whole(i + k)); };
    return {part(0), part(1), part(2), part(3)};
}

void parseTraceLine(std::string_view line, long long lineNumber, traceCall &call)
{
    // Syntax is checked first, then the known call's field kinds; either step throws traceError.
    lineParser(line, lineNumber).parse(call);
    checkSignature(call);
}

// Appends the rest of the current line to the buffer; false when the input ended
// before a line feed. Reads in chunks: a byte at a time costs more than the parse.
bool traceReader::readLine()
{
    while (true) {
        // The chunk is refilled only once every byte already read has been taken.
        if (start == filled) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            filled = static_cast<std::size_t>(in.gcount());
            start = 0;
            if (filled == 0) return false;
        }
        const char *from = chunk.data() + start;
        const void *feed = std::memchr(from, '\n', filled - start);
        // This takes up to the line feed, or the rest of the chunk when it has none.
        std::size_t take = feed ? static_cast<std::size_t>(static_cast<const char *>(feed) - from) : filled - start;
        // The line is not counted yet, so its number is lineNumber + 1. The check comes before the
        // append, so the buffer never grows past 1 MiB.
        if (buffer.size() + take > longestLine) throw traceError(lineNumber + 1, 1, "line longer than any trace line");
        buffer.append(from, take);
        start += take;
        if (feed) {
            // The line feed is consumed but not stored.
            ++start;
            return true;
        }
    }
}

bool traceReader::next(traceCall &call)
{
    buffer.clear();
    bool ended = readLine();
    // Input that ends cleanly is accepted only right after CloseWindow.
    if (!ended && buffer.empty()) {
        if (lastName != "CloseWindow")
            throw traceError(lineNumber + 1, 1, "the trace ends before CloseWindow: truncated");
        return false;
    }
    ++lineNumber;
    // A last line with no line feed is refused, and the column given is just past the bytes that
    // arrived.
    if (!ended) throw traceError(lineNumber, static_cast<int>(buffer.size()) + 1, "the last line is cut off");
    parseTraceLine(buffer, lineNumber, call);
    // The first line must open the window, so any other text is refused at once.
    if (lineNumber == 1 && call.name != "InitWindow")
        throw traceError(1, 1, "not a game trace: it starts with " + shown(call.name) + ", not InitWindow");
    // This is checked after the parse, so a malformed line after CloseWindow reports its own error
    // first.
    if (lastName == "CloseWindow") throw traceError(lineNumber, 1, "a call after CloseWindow");
    lastName = call.name;
    return true;
}
