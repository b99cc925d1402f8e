// slipChecks.cpp: the slips a newcomer makes that the game reads without a word: a
// wait written the wrong way (a spawn line to the game), a line of only white space
// (a spawn line too), and a type that is a letter or two away from one the game
// knows (an enemy that only drifts).
#include <array>

#include "editDistance.h"
#include "headers/rules.h"
#include "slipChecks.h"
#include "spawnClass.h"

namespace {

// ASCII alone, without the locale: this runs on every spawn line.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isLetter(char c) { return lower(c) >= 'a' && lower(c) <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool sameLetters(std::string_view text, std::string_view word)
{
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

// Words that a newcomer writes for a wait.
bool isWaitWord(std::string_view word)
{
    return sameLetters(word, "sleep") || sameLetters(word, "wait") || sameLetters(word, "pause") ||
           sameLetters(word, "delay");
}

// The number of a wait slip: a wait word, then anything but letters and digits (or
// nothing), then a whole number. Empty when the line is not one.
std::string slipNumber(std::string_view line, std::size_t start)
{
    std::size_t word = start;
    while (word < line.size() && word - start < 6 && isLetter(line[word])) ++word;
    if (!isWaitWord(line.substr(start, word - start))) return "";
    std::size_t digits = word;
    while (digits < line.size() && !isLetter(line[digits]) && !isDigit(line[digits])) ++digits;
    if (digits - word > 3) return "";
    std::size_t end = digits;
    while (end < line.size() && isDigit(line[end])) ++end;
    if (end == digits || !allBlank(line.substr(end))) return "";
    return std::string(line.substr(digits, end - digits));
}

struct knownType {
    std::string_view name;
    std::size_t slack; // the edit distance still taken for a slip
    const char *becomes;
};

// What a slip of one of the game's kinds (headers/rules.h) makes instead, by its class,
// and the letters it may be off by: two in a long name, one in a short.
constexpr knownType knownTypeOf(const spawnKind &kind)
{
    const std::size_t slack = kind.name.size() >= 8 ? 2 : 1;
    switch (classOfKind(kind)) {
    case spawnClass::bullet:
        return {kind.name, slack, "an enemy that only drifts, and that your shots can hit, not a bullet"};
    case spawnClass::fires:
        return {kind.name, slack, "an enemy that only drifts and never shoots"};
    default:
        return {kind.name, slack, "an enemy of no kind the game knows, which only drifts"};
    }
}

constexpr std::array<knownType, spawnKinds.size()> knownTypesOfKinds()
{
    std::array<knownType, spawnKinds.size()> out{};
    for (std::size_t i = 0; i < spawnKinds.size(); ++i) out[i] = knownTypeOf(spawnKinds[i]);
    return out;
}

constexpr std::array<knownType, spawnKinds.size()> knownTypes = knownTypesOfKinds();

std::string lowered(std::string_view text)
{
    std::string out;
    for (char c : text) out += lower(c);
    return out;
}

// The type a slip was meant to be: a few letters off, cut short (at least five
// letters kept), or with letters or digits added before or after it.
const knownType *meantType(std::string_view type)
{
    std::string plain;
    for (char c : type)
        if (isLetter(c) || isDigit(c)) plain += lower(c);
    if (plain.empty()) return nullptr;
    for (const knownType &known : knownTypes) {
        std::string name = lowered(known.name);
        bool cut = plain.size() >= 5 && name.substr(0, plain.size()) == plain;
        bool added = plain.find(name) != std::string::npos;
        bool near = plain.size() <= name.size() + known.slack && editDistance(plain, name) <= known.slack;
        if (cut || added || near) return &known;
    }
    return nullptr;
}

} // namespace

bool checkWaitSlip(const lineContext &at, const lineVerdict &verdict)
{
    std::string_view line = at.line;
    const std::size_t textStart = line.substr(0, 3) == byteOrderMark ? 3 : 0;
    std::string mark = textStart < line.size() && line[textStart] == '&' ? "&" : "";
    std::size_t start = textStart + mark.size();
    while (start < line.size() && isBlank(line[start])) ++start;
    std::string wait = slipNumber(line, start);
    if (wait.empty()) return false;
    std::string does = verdict.kind == lineVerdict::spawnsNothing
                           ? "a spawn line whose numbers do not read: it spawns nothing, takes one unit"
                           : verdictText(verdict) + " that only drifts, a spawn line of one unit";
    std::string meant = mark + "Sleep/" + wait;
    at.add(severity::error, "wait-slip", start,
           "did you mean " + cutLineText(meant) + "? A wait is written 'Sleep/' and its length, just so; the game " +
               "reads this line as " + does + ", and waits nothing",
           {textStart, line.size() - textStart, meant});
    return true;
}

bool checkBlankSpaces(const lineContext &at)
{
    if (at.line.empty() || !allBlank(at.line)) return false;
    at.add(severity::warning, "blank-spaces", 0,
           "a line of only white space (" + quotedLineText(at.line) +
               ") is not blank: it is a spawn line and takes a unit, spawning nothing; an empty line takes none");
    return true;
}

void checkTypeTypo(const lineContext &at, const spawnReading &spawn)
{
    std::string_view type = spawn.type();
    if (isKnownType(type)) return;
    const knownType *meant = meantType(type);
    if (meant == nullptr) return;
    const std::size_t offset = spawn.fields[fieldType].offset;
    std::string fixed = markKept(spawn) + std::string(meant->name);
    at.add(severity::warning, "type-typo", offset,
           "did you mean '" + fixed + "'? the type " + quotedLineText(spawn.type()) + " is not one the game knows" +
               markNotFirst(spawn) + ", so this line makes " + meant->becomes,
           {offset, type.size(), fixed});
}
