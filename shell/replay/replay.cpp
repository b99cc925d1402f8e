// replay.cpp: writing and reading replays.
#include "replay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "../../stageFormat/escapedBytes.h"
#include "../run/fileNames.h"
#include "../run/moment.h"
#include "sha256.h"

namespace {

const char *const firstLine = "# Vornak replay";

// A stage name is any file name, so it is written quoted, with escapes.
std::string quoted(const std::string &text) { return "\"" + escapedBytes(text, {.quotes = true}) + "\""; }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The name inside the quotes, with \" \\ and \xHH read back; false for anything else.
bool unquoted(std::string_view text, std::string &out)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    std::string_view inside = text.substr(1, text.size() - 2);
    out.clear();
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] != '\\') {
            out += inside[i];
        } else if (i + 1 < inside.size() && (inside[i + 1] == '"' || inside[i + 1] == '\\')) {
            out += inside[++i];
        } else if (i + 3 < inside.size() && inside[i + 1] == 'x' && hexDigit(inside[i + 2]) >= 0 &&
                   hexDigit(inside[i + 3]) >= 0) {
            out += static_cast<char>(hexDigit(inside[i + 2]) * 16 + hexDigit(inside[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Each key's statements together, in the order the keys were first held.
void writeKeys(std::ostringstream &out, const std::vector<heldKeys> &statements)
{
    std::vector<int> keys;
    for (const heldKeys &statement : statements)
        if (std::find(keys.begin(), keys.end(), statement.key) == keys.end()) keys.push_back(statement.key);
    for (int key : keys) {
        for (const heldKeys &statement : statements) {
            if (statement.key != key) continue;
            out << statement.first;
            if (statement.last > statement.first) out << '-' << statement.last;
            out << ' ' << scriptWord(statement) << '\n';
        }
    }
}

// The line up to the next line feed, without it or a carriage return before it.
std::string_view nextLine(std::string_view &rest)
{
    std::size_t feed = rest.find('\n');
    std::string_view line = rest.substr(0, feed);
    rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// "# name: value" lines of the header.
bool headerValue(std::string_view line, std::string_view name, std::string &value)
{
    if (line.size() < name.size() + 4 || line.substr(0, 2) != "# " || line.substr(2, name.size()) != name ||
        line.substr(2 + name.size(), 2) != ": ")
        return false;
    value = line.substr(name.size() + 4);
    return true;
}

// The SHA-256 as the writer writes it: 64 lower-case hex digits, or "unreadable".
bool readSha(const std::string &text, std::string &out)
{
    bool digest = text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!digest && text != "unreadable") return false;
    out = digest ? text : "";
    return true;
}

// Text of a line, as the writer writes it back: no control byte, which a line's end
// could take for its own.
bool readPrintable(const std::string &text, std::string &out)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    out = text;
    return true;
}

bool wholeNumber(const std::string &text, int &out)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::atoi(text.c_str());
    return true;
}

// The header's lines, each once, wherever they are among the statements.
class headerReader {
public:
    explicit headerReader(replay &out) : out(out) {}

    // False, with what is wrong, for a header line that does not read or that says
    // again what an earlier one said: the replay could mean either.
    bool take(std::string_view line, int number, std::string &what)
    {
        std::string value;
        std::size_t kind = 0;
        while (kind < std::size(names) && !headerValue(line, names[kind], value)) ++kind;
        if (kind == std::size(names)) return true;
        if (seenOn[kind] != 0) {
            what = "the header's " + std::string(names[kind]) + " line again (line " + std::to_string(seenOn[kind]) +
                   " has it): " + shownText(line);
            return false;
        }
        seenOn[kind] = number;
        if (kind == framesLine) return readFrames(value, line, what);
        bool good = readValue(kind, value);
        if (!good) what = "a header line that does not read: " + shownText(line);
        return good;
    }

    // Empty when the header has all it needs, else what is missing.
    std::string missing() const
    {
        // A line that did not read has already refused the replay: seen is read.
        if (!seenOn[stageLine] || !seenOn[scoreLine] || !seenOn[framesLine])
            return "its stage, score or frames line is missing";
        return out.stage.empty() ? "its stage has no name" : "";
    }

private:
    enum kinds { stageLine, shaLine, fromLine, graceLine, untouchableLine, scoreLine, framesLine, versionLine };
    static constexpr std::string_view names[] = {"stage",       "stage sha256", "from",   "grace",
                                                 "untouchable", "score",        "frames", "version"};
    replay &out;
    int seenOn[std::size(names)] = {}; // the line of each, 0 for none yet

    bool readValue(std::size_t kind, const std::string &value)
    {
        std::string ignored;
        switch (kind) {
        case stageLine:
            return unquoted(value, out.stage);
        case shaLine:
            return readSha(value, out.stageSha);
        case fromLine:
            return parseMoment(value, out.fromFrame, ignored);
        case graceLine:
            return wholeNumber(value, out.grace);
        case untouchableLine:
            return (out.untouchable = value == "yes") || value == "no";
        case scoreLine:
            return wholeNumber(value, out.score);
        default:
            return readPrintable(value, out.version);
        }
    }

    bool readFrames(const std::string &value, std::string_view line, std::string &what)
    {
        bool frames = wholeNumber(value, out.frames) && out.frames <= mostFrames;
        bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (frames) return true;
        if (digits)
            what = "more frames than a replay can have (" + std::to_string(mostFrames) +
                   ", three days): " + shownText(value);
        else
            what = "a header line that does not read: " + shownText(line);
        return false;
    }
};

// Statements past the run's frames are dropped, and the rest cut to them.
void keepWithinFrames(std::vector<heldKeys> &statements, long long frames)
{
    auto past = [&](const heldKeys &statement) { return statement.first >= frames; };
    statements.erase(std::remove_if(statements.begin(), statements.end(), past), statements.end());
    for (heldKeys &statement : statements) statement.last = std::min(statement.last, frames - 1);
}

} // namespace

std::string quotedStageName(const std::string &name) { return quoted(name); }

std::string replayText(const replay &run)
{
    std::ostringstream out;
    char from[32];
    std::snprintf(from, sizeof from, "%.6f", run.fromFrame / static_cast<double>(framesPerSecond));
    out << firstLine << ": play it with vornak-headless --stage NAME" << (run.fromFrame > 0 ? " --from TIME" : "")
        << (run.untouchable ? " --untouchable" : "")
        << " --frames FRAMES --keys THIS-FILE, or check it with vornak-headless --verify THIS-FILE\n";
    out << "# stage: " << quoted(run.stage) << '\n';
    out << "# stage sha256: " << (run.stageSha.empty() ? "unreadable" : run.stageSha) << '\n';
    if (run.fromFrame > 0) out << "# from: " << from << '\n';
    if (run.grace > 0) out << "# grace: " << run.grace << '\n';
    if (run.untouchable) out << "# untouchable: yes\n";
    out << "# score: " << run.score << '\n';
    out << "# frames: " << run.frames << '\n';
    out << "# version: " << run.version << '\n';
    writeKeys(out, run.keys);
    return out.str();
}

bool readReplayHeader(const std::string &text, const std::string &fileName, replay &out, std::string &error)
{
    out = replay{};
    std::string_view rest = text;
    if (nextLine(rest).substr(0, std::strlen(firstLine)) != firstLine) {
        error = fileName + ": not a replay (it does not start with \"" + firstLine + "\")";
        return false;
    }
    headerReader header(out);
    for (int number = 2; !rest.empty(); ++number) {
        std::string what;
        if (!header.take(nextLine(rest), number, what)) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return false;
        }
    }
    std::string missing = header.missing();
    if (!missing.empty()) {
        error = fileName + ": not a whole replay (" + missing + ")";
        return false;
    }
    return true;
}

bool readReplay(const std::string &text, const std::string &fileName, replay &out, std::string &error)
{
    if (!readReplayHeader(text, fileName, out, error)) return false;
    if (!parseKeyScript(text, fileName, out.keys, error)) return false;
    keepWithinFrames(out.keys, out.frames);
    return true;
}

std::string fileSha(const std::filesystem::path &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "";
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return file.bad() ? "" : sha256Hex(bytes);
}

std::string replayFileName(const replay &run, const std::string &dateAndTime)
{
    return safeFileName(run.stage) + "_" + dateAndTime + "_score-" + std::to_string(run.score) + ".keys";
}
