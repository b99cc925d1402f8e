// playtestReader.cpp: the bounds are kept by nlohmann's parser callback, which sees
// every value as it is read and stops the parse by throwing; the fields are then
// checked one by one, each refusal naming the field and what it holds.
#include "playtestReader.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "../../headers/rules.h"

namespace {

using nlohmann::json;

// A playtest's JSON is three deep; its values are its seconds and a few hundred more.
constexpr int deepestValue = 8;
// Three days of seconds plus 65536 for everything else: 259200 + 65536 = 324736 values in all,
// where each scalar, array and object counts once.
constexpr std::size_t mostValues = mostSeconds + 65536;
constexpr std::size_t longestText = 255; // a stage's name is a file's, a time a few bytes
// Ten seconds of frames; a reaction longer than that is refused.
constexpr int mostReaction = 10 * framesPerSecond;

// Every refusal leaves through this one exception, so the caller gets a playtestError whichever
// check failed.
[[noreturn]] void refuse(const std::string &why) { throw playtestError(why); }

std::string readBounded(std::istream &in)
{
    std::string text;
    std::vector<char> chunk(std::size_t{1} << 16);
    // read fails on the last, short chunk, but gcount still holds its bytes, so the loop runs once
    // more for them; it stops only when a read brings nothing.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // The size is checked after each chunk, so at most one 64 KiB chunk past the limit is held
        // before the refusal.
        if (text.size() > largestPlaytest)
            refuse("not a playtest: it is larger than " + std::to_string(largestPlaytest >> 20) + " MiB");
    }
    // Reaching the end of input sets eof and fail, and both are expected here; only bad marks a
    // failed read.
    if (in.bad()) refuse("it cannot be read");
    return text;
}

// nlohmann's reason shows the bytes last read, which may be a whole long string.
std::string reasonOf(const json::exception &error)
{
    constexpr std::size_t longest = 200;
    std::string reason = error.what();
    std::size_t bracket = reason.find("] ");
    // rfind from position 0 is a starts-with test: the "[json.exception...] " prefix is cut only
    // when the message opens with it, which leaves the reason itself.
    if (reason.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) reason.erase(0, bracket + 2);
    return reason.size() > longest ? reason.substr(0, longest) + "..." : reason;
}

json parseBounded(const std::string &text)
{
    std::size_t values = 0, seconds = 0;
    std::string topKey;
    // The parser calls this for each event with its nesting depth. Depth 1 holds the top object's
    // own keys, so topKey is the member being read, and the elements of its array sit at depth 2.
    auto look = [&](int depth, json::parse_event_t event, json &parsed) {
        if (event == json::parse_event_t::key && depth == 1) topKey = parsed.get<std::string>();
        bool starts = event == json::parse_event_t::value || event == json::parse_event_t::object_start ||
                      event == json::parse_event_t::array_start;
        // Only the start of a value counts. Keys and the ends of arrays and objects are passed
        // over, so each value, containers included, is counted once.
        if (!starts) return true;
        if (depth > deepestValue)
            refuse("not a playtest: it nests deeper than " + std::to_string(deepestValue) + " levels");
        if (++values > mostValues)
            refuse("not a playtest: it holds more than " + std::to_string(mostValues) + " values");
        // Because of the && order, seconds grows only for elements directly inside the top-level
        // "seconds". Members of "hit" or "hardest" at depth 2 do not count, because topKey then
        // holds another name.
        if (depth == 2 && topKey == "seconds" && ++seconds > mostSeconds)
            refuse("\"seconds\" holds more than " + std::to_string(mostSeconds) +
                   " seconds, three days, the longest run a replay holds");
        return true;
    };
    // A refusal thrown by the callback is a playtestError, not a json::exception, so it passes
    // this catch untouched; only the parser's own errors become "not JSON".
    try {
        return json::parse(text, look);
    } catch (const json::exception &error) {
        // refuse never returns, so no value is needed after the catch.
        refuse("not JSON: " + reasonOf(error));
    }
}

// A field's name in a message: "seconds", or "hit"."frame" within another.
std::string named(const std::string &owner, const std::string &key)
{
    return (owner.empty() ? "" : owner + ".") + "\"" + key + "\"";
}

// A value as a message shows it: a short one in full, a list or an object by its kind.
std::string shown(const json &value)
{
    constexpr std::size_t longest = 40;
    if (value.is_structured()) return value.is_array() ? "an array" : "an object";
    // The replace handler swaps invalid UTF-8 for the replacement character instead of throwing,
    // so any string can be shown; strings are shown with their quotes.
    std::string dumped = value.dump(-1, ' ', false, json::error_handler_t::replace);
    return dumped.size() > longest ? dumped.substr(0, longest) + "..." : dumped;
}

const json &field(const json &object, const std::string &owner, const std::string &key)
{
    auto found = object.find(key);
    if (found == object.end()) refuse("not a playtest: " + (owner.empty() ? "it" : owner) + " has no \"" + key + "\"");
    return *found;
}

long long wholeNumber(const json &value, const std::string &name, long long least, long long most)
{
    std::string range = "from " + std::to_string(least) + " to " + std::to_string(most);
    if (!value.is_number_integer()) refuse(name + " must be a whole number " + range + ", not " + shown(value));
    // Unsigned values above LLONG_MAX are pinned to LLONG_MAX, which is above every bound passed
    // in, so they are refused as out of range instead of wrapping to a negative number.
    bool huge = value.is_number_unsigned() && value.get<unsigned long long>() > LLONG_MAX;
    long long number = huge ? LLONG_MAX : value.get<long long>();
    if (number < least || number > most) refuse(name + " is " + shown(value) + ", not " + range);
    return number;
}

std::string text(const json &object, const std::string &owner, const std::string &key)
{
    const json &value = field(object, owner, key);
    std::string name = named(owner, key);
    if (!value.is_string()) refuse(name + " must be a string, not " + shown(value));
    // The string is read in place; the return makes the only copy, after the length check.
    const std::string &s = value.get_ref<const std::string &>();
    if (s.empty() || s.size() > longestText)
        refuse(name + " must hold 1 to " + std::to_string(longestText) + " bytes, not " + std::to_string(s.size()));
    return s;
}

bool flag(const json &top, const std::string &key)
{
    const json &value = field(top, "", key);
    if (!value.is_boolean()) refuse(named("", key) + " must be true or false, not " + shown(value));
    return value.get<bool>();
}

std::vector<int> secondsOf(const json &top)
{
    const json &list = field(top, "", "seconds");
    // The parse has already limited this array to mostSeconds elements.
    if (!list.is_array()) refuse("\"seconds\" must be an array of whole numbers from 0 to 100, not " + shown(list));
    std::vector<int> seconds;
    seconds.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        seconds.push_back(static_cast<int>(wholeNumber(list[i], "\"seconds\"[" + std::to_string(i) + "]", 0, 100)));
    return seconds;
}

std::vector<std::size_t> hardestOf(const json &top, std::size_t secondCount)
{
    const json &list = field(top, "", "hardest");
    if (!list.is_array()) refuse("\"hardest\" must be an array, not " + shown(list));
    if (list.size() > 3) refuse("\"hardest\" holds " + std::to_string(list.size()) + " seconds, not up to three");
    std::vector<std::size_t> hardest;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string name = "\"hardest\"[" + std::to_string(i) + "]";
        if (!list[i].is_object()) refuse(name + " must be an object, not " + shown(list[i]));
        // Checked before last is worked out, because with no seconds last would be -1 and every
        // index would be refused with a less plain message.
        if (secondCount == 0) refuse(name + " names a second, but \"seconds\" is empty");
        // With 5 seconds, last is 4, so an entry may name seconds 0 to 4. Keys of the entry other
        // than "second" are not read.
        long long last = static_cast<long long>(secondCount) - 1;
        hardest.push_back(
            static_cast<std::size_t>(wholeNumber(field(list[i], name, "second"), named(name, "second"), 0, last)));
    }
    return hardest;
}

// Where every route was hit: null when the stage was cleared or the run stopped,
// and for a run hit before its first frame.
void readHit(const json &top, playtestSummary &out)
{
    const json &hit = field(top, "", "hit");
    if (hit.is_null()) return;
    // This needs cleared and stopped to be read already; readPlaytest sets them before it calls
    // here.
    if (out.cleared || out.stopped)
        refuse(std::string("\"hit\" must be null when ") + (out.cleared ? "the stage was cleared" : "the run stopped") +
               ", not " + shown(hit));
    if (!hit.is_object()) refuse("\"hit\" must be an object or null, not " + shown(hit));
    // The run's frames are the seconds times framesPerSecond, counted from 0, so with 2 seconds
    // the last frame is 2 * framesPerSecond - 1.
    long long lastFrame = static_cast<long long>(out.seconds.size()) * framesPerSecond - 1;
    if (lastFrame < 0) refuse("\"hit\" names a frame, but \"seconds\" is empty");
    // When "hit" is null, hitFrame keeps its -1 and hitTime stays empty.
    out.hitFrame = wholeNumber(field(hit, "\"hit\"", "frame"), named("\"hit\"", "frame"), 0, lastFrame);
    out.hitTime = text(hit, "\"hit\"", "time");
}

} // namespace

playtestSummary readPlaytest(std::istream &in)
{
    // Reading and parsing are bounded first, so no check below ever walks a tree of more than
    // mostValues values.
    json top = parseBounded(readBounded(in));
    if (!top.is_object()) refuse("not a playtest: its JSON is " + shown(top) + ", not an object");
    playtestSummary out;
    // Fields are read in this order, and the first bad one is the one reported. The flags must
    // come before readHit, and seconds must come before hardest and hit.
    out.stage = text(top, "", "stage");
    out.cleared = flag(top, "cleared");
    out.stopped = flag(top, "stopped");
    out.reaction = static_cast<int>(wholeNumber(field(top, "", "reaction"), "\"reaction\"", 1, mostReaction));
    out.time = text(top, "", "time");
    out.seconds = secondsOf(top);
    out.hardest = hardestOf(top, out.seconds.size());
    readHit(top, out);
    return out;
}
