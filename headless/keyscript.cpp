// keyscript.cpp: parsing the key script.
#include "keyscript.h"

#include <cctype>
#include <sstream>

#include "raylib.h"

int scriptKey(const std::string &name)
{
    static const struct {
        const char *name;
        int key;
    } keys[] = {{"Z", KEY_Z},
                {"M", KEY_M},
                {"UP", KEY_UP},
                {"DOWN", KEY_DOWN},
                {"LEFT", KEY_LEFT},
                {"RIGHT", KEY_RIGHT},
                {"LEFT_SHIFT", KEY_LEFT_SHIFT},
                {"ESCAPE", KEY_ESCAPE},
                {"P", KEY_P},
                {"R", KEY_R},
                {"F1", KEY_F1},
                {"F12", KEY_F12},
                {"UNFOCUSED", unfocusedKey}};
    for (const auto &k : keys)
        if (name == k.name) return k.key;
    return 0;
}

static bool readFrame(const std::string &text, long long &out)
{
    if (text.empty() || text.size() > 15) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoll(text);
    return true;
}

// "12" or "3-40": the frames a statement covers.
static bool readFrames(const std::string &word, heldKeys &range)
{
    std::size_t dash = word.find('-');
    if (dash == std::string::npos) {
        if (!readFrame(word, range.first)) return false;
        range.last = range.first;
        return true;
    }
    return readFrame(word.substr(0, dash), range.first) && readFrame(word.substr(dash + 1), range.last);
}

static bool parseStatement(const std::string &line, std::vector<heldKeys> &out, std::string &what)
{
    std::istringstream words(line);
    std::string word;
    words >> word;
    heldKeys range{};
    if (!readFrames(word, range)) {
        what = "not a frame or a range of frames: " + word;
        return false;
    }
    if (range.last < range.first) {
        what = "a range that ends before it starts: " + word;
        return false;
    }
    int count = 0;
    while (words >> word) {
        range.key = scriptKey(word);
        if (range.key == 0) {
            what = "unknown key: " + word;
            return false;
        }
        out.push_back(range);
        ++count;
    }
    if (count == 0) what = "no key after the frames";
    return count > 0;
}

bool parseKeyScript(const std::string &text, const std::string &fileName, std::vector<heldKeys> &out,
                    std::string &error)
{
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string what;
        if (!parseStatement(line, out, what)) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return false;
        }
    }
    return true;
}
