// protocolValues.cpp: each value checked for its type and range before it is used.
#include "protocolValues.h"

namespace {

// The top of the protocol's integer and uinteger, 2^31 - 1.
constexpr long long largestInteger = 2147483647;

// What a value is, for a refusal: a number as written, anything else by its kind.
std::string shownValue(const nlohmann::json &value)
{
    // A number is shown as written, for example "1.5"; any other value is shown only by its kind,
    // for example "a string" or "an object".
    if (value.is_number()) return value.dump();
    return std::string(value.is_object() || value.is_array() ? "an " : "a ") + value.type_name();
}

// A whole number from `least` to 2^31 - 1, as JSON writes it (not 1.0, nor 1e3).
long long wholeAt(const nlohmann::json &object, const char *name, long long least, const char *what)
{
    const nlohmann::json &value = memberAt(object, name);
    // An unsigned value needs only the upper check, because each caller's least is 0 or below. A
    // float always fails, so 1.0 and 1e3 are refused.
    bool inRange = value.is_number_unsigned() ? value.get<unsigned long long>() <= largestInteger
                   : value.is_number_integer()
                       ? value.get<long long>() >= least && value.get<long long>() <= largestInteger
                       : false;
    if (!inRange) throw badParams(std::string(name) + " is " + shownValue(value) + ", not " + what);
    // The checks above keep the value within long long, so get cannot overflow.
    return value.get<long long>();
}

} // namespace

const nlohmann::json &memberAt(const nlohmann::json &object, const char *name)
{
    // A parent that is not an object is refused before find, and the message names what it was.
    if (!object.is_object()) throw badParams(std::string("no ") + name + " in " + shownValue(object));
    auto found = object.find(name);
    if (found == object.end()) throw badParams(std::string("no ") + name);
    return *found;
}

std::size_t uintegerAt(const nlohmann::json &object, const char *name)
{
    // The range starts at 0, so a line of -1 is refused. It is not turned into a huge size_t.
    return static_cast<std::size_t>(wholeAt(object, name, 0, "a whole number from 0 to 2147483647"));
}

long long integerAt(const nlohmann::json &object, const char *name)
{
    // The least value is -2^31, the bottom of the protocol's integer.
    return wholeAt(object, name, -largestInteger - 1, "a whole number from -2147483648 to 2147483647");
}

const std::string &stringAt(const nlohmann::json &object, const char *name)
{
    const nlohmann::json &value = memberAt(object, name);
    if (!value.is_string()) throw badParams(std::string(name) + " is " + shownValue(value) + ", not a string");
    // The reference points into `object` and lives only as long as it does.
    return value.get_ref<const std::string &>();
}

protocolPlace placeAt(const nlohmann::json &object, const char *name)
{
    const nlohmann::json &position = memberAt(object, name);
    // Both members must be present and be uintegers; a missing one throws.
    return {uintegerAt(position, "line"), uintegerAt(position, "character")};
}

protocolLines linesOfRange(const nlohmann::json &range)
{
    protocolPlace start = placeAt(range, "start"), end = placeAt(range, "end");
    // Only the line order is checked, so a range ending earlier on its start's line passes.
    if (end.line < start.line) throw badParams("a range that ends before it starts");
    bool endsAtALineStart = end.character == 0 && end.line > start.line;
    return {start.line, endsAtALineStart ? end.line - 1 : end.line};
}
