// keyscript.cpp: parsing the key script.
#include "keyscript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../../../stageFormat/escapedBytes.h"
#include "../../../stageFormat/shortestFloat.h"
#include "raylib.h"

namespace {

// Each script name with its key code. Keyboard keys are raylib codes. Pad buttons are padButtonKey
// plus the raylib button. The stick has no entry, because readStick reads it. scriptKey,
// scriptKeyName and the help all walk the table in this order, and nearestScriptKey breaks a tie
// in favour of the earlier entry.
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

// The match is exact, case included, so "z" gives 0 and "Z" gives KEY_Z. A stick word such as
// "STICK_X=0.5" also gives 0, which sends parseStatement on to readStick.
int scriptKey(const std::string &name)
{
    for (const auto &k : keys)
        if (name == k.name) return k.key;
    return 0;
}

// A stick key, padStickKey plus an axis, is in no entry and comes back empty, so scriptWord builds
// its word itself.
std::string scriptKeyName(int key)
{
    for (const auto &k : keys)
        if (key == k.key) return k.name;
    return "";
}

std::string scriptWordsHelp()
{
    std::string text = "Key script words: a frame or frames (12, 3-40), then one or more of\n ";
    // column counts the characters on the current help line, starting at 1 for the leading space.
    // A name that would pass 78 starts a new line. For example, at column 70, "LEFT_SHIFT" (10
    // letters) makes 81, so it wraps.
    int column = 1;
    for (const auto &k : keys) {
        std::string name = k.name;
        if (column + name.size() + 1 > 78) {
            text += "\n ";
            column = 1;
        }
        text += " " + name;
        column += static_cast<int>(name.size()) + 1;
    }
    // The stick words go last because they are not in the table.
    return text + "\n  STICK_X=LEAN STICK_Y=LEAN (the left stick, LEAN from -1 to 1)\n"
                  "UNFOCUSED holds the window out of focus; ENTER with LEFT_ALT, or F11, fills the screen.";
}

namespace {

// The char goes through unsigned char because std::toupper on a negative char is undefined.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Edits (a letter added, dropped or changed) from one word to another, in any case.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // This is Levenshtein distance kept in one row. row[j] is the distance from a's first i
    // letters to b's first j. diagonal holds the previous row's row[j-1] before it is overwritten.
    // For example, "shift" against "SHIFT" gives 0, and "ESCAPF" against "ESCAPE" gives 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            // The three choices are a letter dropped, a letter added, or a letter changed, where a
            // change costs nothing when the letters agree in upper case.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (upper(a[i - 1]) == upper(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool holds(std::string_view name, std::string_view word)
{
    // A word of one letter is never looked for inside a name, and neither is a word longer than
    // the name.
    if (word.size() < 2 || word.size() > name.size()) return false;
    // This finds whether some slice of the name, as long as the word, equals the word in any case.
    // "shift" is found at offset 5 of "LEFT_SHIFT".
    for (std::size_t at = 0; at + word.size() <= name.size(); ++at)
        if (editDistance(name.substr(at, word.size()), word) == 0) return true;
    return false;
}

} // namespace

std::string nearestScriptKey(std::string_view word)
{
    // editDistance's work grows with the product of the two lengths, so a word over 40 letters
    // gets no suggestion.
    if (word.empty() || word.size() > 40) return "";
    // The case wrong, then a part of a longer name (SHIFT for LEFT_SHIFT), then a slip.
    for (const auto &k : keys)
        if (editDistance(k.name, word) == 0) return k.name;
    // The first name holding the word wins. "shift" gives LEFT_SHIFT, and "pad" gives PAD_UP.
    for (const auto &k : keys)
        if (holds(k.name, word)) return k.name;
    std::string best;
    // A name must be closer than 3 edits and closer than the word's own length. A two-letter word
    // therefore takes a name only one edit away. A one-letter word takes none here, since a
    // distance of 0 was already caught by the first loop.
    std::size_t bestDistance = std::min<std::size_t>(3, word.size());
    for (const auto &k : keys) {
        std::size_t distance = editDistance(k.name, word);
        if (distance < bestDistance) {
            best = k.name;
            bestDistance = distance;
        }
    }
    return best;
}

// A named key gives its name. An unnamed key below padStickKey gives an empty word.
std::string scriptWord(const heldKeys &statement)
{
    std::string name = scriptKeyName(statement.key);
    if (!name.empty() || statement.key < padStickKey) return name;
    // The shortest text that reads back as the same float.
    std::string axis = statement.key == padStickKey + GAMEPAD_AXIS_LEFT_X ? "STICK_X=" : "STICK_Y=";
    return axis + shortestFloat(statement.value);
}

namespace {

// These are the six blanks of isspace in the C locale, tested without any locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The next word of a line, as a stream reads words: up to the next blank.
bool nextWord(std::string_view line, std::size_t &at, std::string_view &word)
{
    while (at < line.size() && isBlank(line[at])) ++at;
    std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    // at is left just past the word. Nothing but blanks to the end gives an empty word, and so
    // false.
    word = line.substr(start, at - start);
    return !word.empty();
}

// "STICK_X=-0.8": the left stick held at a lean from -1 to 1 on one axis. False when
// the word names no stick; a stick whose lean does not read says why in `what`.
bool readStick(std::string_view word, heldKeys &range, std::string &what)
{
    // The word is split at its first '='. A stick with a bad lean still returns true, with the
    // reason in `what`, and parseStatement refuses it afterwards.
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view name = word.substr(0, equals);
    std::string value(word.substr(equals + 1));
    if (name != "STICK_X" && name != "STICK_Y") return false;
    char *end = nullptr;
    float lean = std::strtof(value.c_str(), &end);
    // "STICK_X=0.5x" stops strtof at 'x' and is not a number. "nan" reads as a number to strtof,
    // so the isnan test gives it the not-a-number message. "STICK_Y=1.5" reads but is outside -1
    // to 1.
    if (value.empty() || *end != '\0' || std::isnan(lean))
        what = "the stick's lean is not a number: " + shownText(word) + " (it is one from -1 to 1)";
    else if (!(lean >= -1 && lean <= 1))
        what = "the stick's lean is outside -1 to 1: " + shownText(word);
    range.key = padStickKey + (name == "STICK_X" ? GAMEPAD_AXIS_LEFT_X : GAMEPAD_AXIS_LEFT_Y);
    range.value = lean;
    return true;
}

bool readFrame(std::string_view text, long long &out)
{
    // Only digits are taken, and at most 15 of them, so the largest value, 999,999,999,999,999,
    // fits in a long long. There is no sign, and an empty part such as in "3-" or "-4" fails.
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
    // The text splits at the first dash. In "3-4-5" the second part "4-5" holds a dash and fails.
    std::size_t dash = word.find('-');
    if (dash == std::string_view::npos) {
        if (!readFrame(word, range.first)) return false;
        range.last = range.first;
        return true;
    }
    return readFrame(word.substr(0, dash), range.first) && readFrame(word.substr(dash + 1), range.last);
}

bool parseStatement(std::string_view line, std::vector<heldKeys> &out, std::string &what)
{
    std::size_t at = 0;
    std::string_view word;
    nextWord(line, at, word);
    // One range serves every key word of the line. The frames stay fixed while the key and value
    // are set again for each word, so "3-40 Z UP" pushes two statements.
    heldKeys range{};
    if (!readFrames(word, range)) {
        what = "not a frame or a range of frames: " + shownText(word);
        return false;
    }
    // A range whose two ends are equal is allowed and covers one frame.
    if (range.last < range.first) {
        what = "a range that ends before it starts: " + shownText(word);
        return false;
    }
    int count = 0;
    while (nextWord(line, at, word)) {
        range.key = scriptKey(std::string(word));
        // The value is reset to 1 because a stick word earlier in the line left its lean here.
        range.value = 1;
        if (range.key == 0 && !readStick(word, range, what)) {
            std::string near = nearestScriptKey(word);
            what = "unknown key: " + shownText(word) +
                   (near.empty() ? "; vornak-headless --help lists the keys" : "; did you mean " + near + "?");
            return false;
        }
        // This is a stick word that read but carried a bad lean.
        if (!what.empty()) return false;
        out.push_back(range);
        ++count;
    }
    if (count == 0) what = "no key after the frames";
    return count > 0;
}

} // namespace

bool parseKeyScript(const std::string &text, const std::string &fileName, std::vector<heldKeys> &out,
                    std::string &error)
{
    std::string_view rest = text;
    // number counts every line, blank and comment lines included, so an error such as "keys.txt:3:
    // unknown key: ..." names the right line. A last line with no newline is still read.
    for (long long number = 1; !rest.empty(); ++number) {
        std::size_t feed = rest.find('\n');
        std::string_view line = rest.substr(0, feed);
        rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
        // A trailing '\r' is dropped so CRLF files read alike.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t start = line.find_first_not_of(" \t");
        // A line of only spaces and tabs is skipped, and so is one whose first other character is
        // '#'.
        if (start == std::string_view::npos || line[start] == '#') continue;
        std::string what;
        // The first bad line ends the parse.
        if (!parseStatement(line, out, what)) {
            error = fileName + ":" + std::to_string(number) + ": " + what;
            return false;
        }
    }
    return true;
}
