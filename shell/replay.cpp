// replay.cpp: writing and reading replays.
#include "replay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "../headers/stages.h"
#include "../headless/keyscript.h"
#include "fileNames.h"
#include "moment.h"
#include "sha256.h"

namespace {

// Replays are written with more text after this marker; a reader only asks that the first line
// begin with it.
const char *const firstLine = "# Vornak replay";

// A stage name is any file name, so it is written quoted, with escapes.
std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// This reverses quoted. The text must be wrapped in quotes, and a backslash may only precede a
// quote, a backslash, or x with two hex digits; anything else rejects the value.
bool unquoted(const std::string &text, std::string &out)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() - 1 && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            out += text[++i];
        } else if (i + 4 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            // Together with the loop's own step, this skips the x and both digits.
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// Each key's runs of frames, as key script statements.
void writeKeys(std::ostringstream &out, const std::vector<std::vector<int>> &frames)
{
    auto held = [&](std::size_t frame, int key) {
        for (int k : frames[frame])
            if (k == key) return true;
        return false;
    };
    std::vector<int> keys;
    for (const auto &frame : frames)
        for (int key : frame)
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    // Keys come in order of first appearance, and each key's frames are merged into maximal runs:
    // a key held in frames 3, 4, 5 and 9 gives "3-5 NAME" and "9 NAME".
    for (int key : keys) {
        for (std::size_t f = 0; f < frames.size(); ++f) {
            if (!held(f, key)) continue;
            std::size_t last = f;
            while (last + 1 < frames.size() && held(last + 1, key)) ++last;
            out << f;
            if (last > f) out << '-' << last;
            out << ' ' << scriptKeyName(key) << '\n';
            f = last;
        }
    }
}

// "# name: value" lines of the header.
bool headerValue(const std::string &line, const std::string &name, std::string &value)
{
    std::string prefix = "# " + name + ": ";
    // This matches only at the line's start. The ": " after the name keeps "stage" from matching a
    // "stage sha256" line.
    if (line.rfind(prefix, 0) != 0) return false;
    value = line.substr(prefix.size());
    return true;
}

bool wholeNumber(const std::string &text, int &out)
{
    // Nine digits at most keeps the value within a 32-bit int, so atoi cannot overflow; signs and
    // spaces are refused.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::atoi(text.c_str());
    return true;
}

} // namespace

std::string replayText(const replay &run)
{
    std::ostringstream out;
    char from[32];
    // The start moment is written as seconds with six decimals, and parseMoment reads it back.
    std::snprintf(from, sizeof from, "%.6f", run.fromFrame / static_cast<double>(framesPerSecond));
    out << firstLine << ": play it with vornak-headless --stage NAME" << (run.fromFrame > 0 ? " --from TIME" : "")
        << " --frames FRAMES --keys THIS-FILE, or check it with vornak-headless --verify THIS-FILE\n";
    out << "# stage: " << quoted(run.stage) << '\n';
    // An empty hash, from a stage file that could not be read, is written as "unreadable", which
    // readReplay turns back into empty.
    out << "# stage sha256: " << (run.stageSha.empty() ? "unreadable" : run.stageSha) << '\n';
    if (run.fromFrame > 0) out << "# from: " << from << '\n';
    out << "# score: " << run.score << '\n';
    out << "# frames: " << run.frames.size() << '\n';
    out << "# version: " << run.version << '\n';
    writeKeys(out, run.frames);
    return out.str();
}

bool readReplay(const std::string &text, const std::string &fileName, replay &out, std::string &error)
{
    std::istringstream lines(text);
    std::string line, value;
    bool stage = false, score = false, frames = false;
    int frameCount = 0;
    out = replay{};
    if (!std::getline(lines, line) || line.rfind(firstLine, 0) != 0) {
        error = fileName + ": not a replay (it does not start with \"" + firstLine + "\")";
        return false;
    }
    // Header lines may stand anywhere and in any order. Other lines are skipped here and left to
    // the key script parser, which reads the whole text. A later repeat of a header line replaces
    // the earlier value.
    for (int number = 2; std::getline(lines, line); ++number) {
        // Lines saved with CRLF endings lose the carriage return, so values compare as written.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool bad = false;
        if (headerValue(line, "stage", value))
            bad = !(stage = unquoted(value, out.stage));
        else if (headerValue(line, "stage sha256", value))
            out.stageSha = value == "unreadable" ? "" : value;
        else if (headerValue(line, "from", value))
            bad = !parseMoment(value, out.fromFrame, error);
        else if (headerValue(line, "score", value))
            bad = !(score = wholeNumber(value, out.score));
        else if (headerValue(line, "frames", value))
            bad = !(frames = wholeNumber(value, frameCount));
        else if (headerValue(line, "version", value))
            out.version = value;
        if (bad) {
            error = fileName + ":" + std::to_string(number) + ": a header line that does not read: " + line;
            return false;
        }
    }
    // The stage sha, start and version lines may be missing; these three may not.
    if (!stage || !score || !frames) {
        error = fileName + ": not a whole replay (its stage, score or frames line is missing)";
        return false;
    }
    std::vector<heldKeys> script;
    if (!parseKeyScript(text, fileName, script, error)) return false;
    out.frames.assign(static_cast<std::size_t>(frameCount), {});
    // Each key statement marks its key in every frame of its range. Frames at or past the header's
    // count are dropped, so a script that runs longer than the count is cut short.
    for (const heldKeys &range : script)
        for (long long f = range.first; f <= range.last && f < frameCount; ++f)
            out.frames[static_cast<std::size_t>(f)].push_back(range.key);
    return true;
}

std::string stageFileSha(const std::string &stageName)
{
    std::filesystem::path path = stageFilePath(stageName);
    std::error_code error;
    // An empty result stands for a stage file that is missing, is not a regular file, or could not
    // be read.
    if (!std::filesystem::is_regular_file(path, error)) return "";
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return file.bad() ? "" : sha256Hex(bytes);
}

std::string replayFileName(const replay &run, const std::string &dateAndTime)
{
    return safeFileName(run.stage) + "_" + dateAndTime + "_score-" + std::to_string(run.score) + ".keys";
}
