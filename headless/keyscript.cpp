// keyscript.cpp: parsing the key script.
#include "keyscript.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "raylib.h"

namespace {

const struct {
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
            {"F11", KEY_F11},
            {"ENTER", KEY_ENTER},
            {"LEFT_ALT", KEY_LEFT_ALT},
            {"UNFOCUSED", unfocusedKey},
            {"PAD_UP", padButtonKey + GAMEPAD_BUTTON_LEFT_FACE_UP},
            {"PAD_DOWN", padButtonKey + GAMEPAD_BUTTON_LEFT_FACE_DOWN},
            {"PAD_LEFT", padButtonKey + GAMEPAD_BUTTON_LEFT_FACE_LEFT},
            {"PAD_RIGHT", padButtonKey + GAMEPAD_BUTTON_LEFT_FACE_RIGHT},
            {"PAD_A", padButtonKey + GAMEPAD_BUTTON_RIGHT_FACE_DOWN},
            {"PAD_R1", padButtonKey + GAMEPAD_BUTTON_RIGHT_TRIGGER_1},
            {"PAD_R2", padButtonKey + GAMEPAD_BUTTON_RIGHT_TRIGGER_2},
            {"PAD_BACK", padButtonKey + GAMEPAD_BUTTON_MIDDLE_LEFT},
            {"PAD_START", padButtonKey + GAMEPAD_BUTTON_MIDDLE_RIGHT}};

} // namespace

int scriptKey(const std::string &name)
{
    for (const auto &k : keys)
        if (name == k.name) return k.key;
    return 0;
}

std::string scriptKeyName(int key)
{
    for (const auto &k : keys)
        if (key == k.key) return k.name;
    return "";
}

// "STICK_X=-0.8": the left stick held at a lean from -1 to 1 on one axis.
static bool readStick(const std::string &word, heldKeys &range)
{
    std::size_t equals = word.find('=');
    if (equals == std::string::npos) return false;
    std::string name = word.substr(0, equals), value = word.substr(equals + 1);
    if (name != "STICK_X" && name != "STICK_Y") return false;
    char *end = nullptr;
    float lean = std::strtof(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(lean >= -1 && lean <= 1)) return false;
    range.key = padStickKey + (name == "STICK_X" ? GAMEPAD_AXIS_LEFT_X : GAMEPAD_AXIS_LEFT_Y);
    range.value = lean;
    return true;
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
        range.value = 1;
        if (range.key == 0 && !readStick(word, range)) {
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
