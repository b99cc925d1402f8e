// keyscript.cpp: parsing the key script.
#include "keyscript.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "raylib.h"

namespace {

// Each script key name paired with the code the headless run holds; scriptKey and scriptKeyName
// both search it front to back, and pad entries are padButtonKey plus raylib's button number.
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
            {"T", KEY_T},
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

// Names match case by case, so "z" is unknown; an unknown name gives 0, which parseStatement takes
// as "not a key" before trying a stick word.
int scriptKey(const std::string &name)
{
    for (const auto &k : keys)
        if (name == k.name) return k.key;
    return 0;
}

// A code missing from the table, such as a stick axis, gives the empty string.
std::string scriptKeyName(int key)
{
    for (const auto &k : keys)
        if (key == k.key) return k.name;
    return "";
}

// Turns a statement's key back into its script word: the table's name, or for a nameless code at
// or past padStickKey a stick word with its lean.
std::string scriptWord(const heldKeys &statement)
{
    std::string name = scriptKeyName(statement.key);
    // A nameless code below padStickKey comes back empty.
    if (!name.empty() || statement.key < padStickKey) return name;
    // The shortest text that reads back as the same float.
    char lean[32];
    auto written = std::to_chars(lean, lean + sizeof lean, statement.value);
    // Any stick code other than the left X axis is written as STICK_Y.
    std::string axis = statement.key == padStickKey + GAMEPAD_AXIS_LEFT_X ? "STICK_X=" : "STICK_Y=";
    return axis + std::string(lean, written.ptr);
}

// Copies at most `most` bytes, writing each control byte and DEL as \xNN, so a tab shows as \x09;
// bytes from 0x80 pass as they are, and a cut text ends in "...".
std::string shownText(std::string_view text, std::size_t most)
{
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < most; ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7f) {
            out += text[i];
            continue;
        }
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        out += escape;
    }
    return text.size() > most ? out + "..." : out;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The next word of a line, as a stream reads words: up to the next blank.
bool nextWord(std::string_view line, std::size_t &at, std::string_view &word)
{
    while (at < line.size() && isBlank(line[at])) ++at;
    // When only blanks remain the word is empty, `at` rests at the line's end and the call gives
    // false.
    std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    word = line.substr(start, at - start);
    return !word.empty();
}

// "STICK_X=-0.8": the left stick held at a lean from -1 to 1 on one axis.
bool readStick(std::string_view word, heldKeys &range)
{
    // The number must fill the rest of the word, so "STICK_X=0.5x" and "STICK_X=" fail; the range
    // test also rejects nan, since every comparison with nan is false.
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view name = word.substr(0, equals);
    std::string value(word.substr(equals + 1));
    if (name != "STICK_X" && name != "STICK_Y") return false;
    char *end = nullptr;
    float lean = std::strtof(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(lean >= -1 && lean <= 1)) return false;
    range.key = padStickKey + (name == "STICK_X" ? GAMEPAD_AXIS_LEFT_X : GAMEPAD_AXIS_LEFT_Y);
    range.value = lean;
    return true;
}

// Digits only, with no sign or blank; at most 15 of them keeps the value under 10^15, so the sum
// never overflows a long long.
bool readFrame(std::string_view text, long long &out)
{
    if (text.empty() || text.size() > 15) return false;
    out = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// "12" or "3-40": the frames a statement covers.
bool readFrames(std::string_view word, heldKeys &range)
{
    // The first dash splits: "3-40" covers 3 to 40, while "-5" fails on its empty start and
    // "3-4-5" on the second dash, which is no digit.
    std::size_t dash = word.find('-');
    if (dash == std::string_view::npos) {
        if (!readFrame(word, range.first)) return false;
        range.last = range.first;
        return true;
    }
    return readFrame(word.substr(0, dash), range.first) && readFrame(word.substr(dash + 1), range.last);
}

// Each key word after the frames adds one entry with the same frames, so "5-9 Z LEFT" adds two;
// entries added before a failing word stay in `out`.
bool parseStatement(std::string_view line, std::vector<heldKeys> &out, std::string &what)
{
    std::size_t at = 0;
    std::string_view word;
    nextWord(line, at, word);
    heldKeys range{};
    if (!readFrames(word, range)) {
        what = "not a frame or a range of frames: " + shownText(word);
        return false;
    }
    if (range.last < range.first) {
        what = "a range that ends before it starts: " + shownText(word);
        return false;
    }
    int count = 0;
    while (nextWord(line, at, word)) {
        range.key = scriptKey(std::string(word));
        // A plain key is held fully, with value 1; readStick overwrites it for a stick word.
        range.value = 1;
        if (range.key == 0 && !readStick(word, range)) {
            what = "unknown key: " + shownText(word);
            return false;
        }
        out.push_back(range);
        ++count;
    }
    if (count == 0) what = "no key after the frames";
    return count > 0;
}

} // namespace

// Lines split on line feeds, each losing one trailing carriage return; blank lines and lines whose
// first non-space, non-tab character is # are skipped but still counted, so an error reads
// "file:number: what" and stops the parse at the first bad statement.
bool parseKeyScript(const std::string &text, const std::string &fileName, std::vector<heldKeys> &out,
                    std::string &error)
{
    std::string_view rest = text;
    for (long long number = 1; !rest.empty(); ++number) {
        std::size_t feed = rest.find('\n');
        std::string_view line = rest.substr(0, feed);
        rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos || line[start] == '#') continue;
        std::string what;
        if (!parseStatement(line, out, what)) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return false;
        }
    }
    return true;
}
