// protocolValues.h: the values of a client's params read as the protocol types them,
// refused with the reason when they are not: a position's line of -1, 1.5 or 2^64 is
// no line, and is never taken as another.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// Params that are not what the protocol says; what() is the reason, one line.
struct badParams : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The member `name` of an object: a uinteger (0 to 2^31 - 1), an integer (-2^31 to
// 2^31 - 1), a string, or any value.
std::size_t uintegerAt(const nlohmann::json &object, const char *name);
long long integerAt(const nlohmann::json &object, const char *name);
const std::string &stringAt(const nlohmann::json &object, const char *name);
const nlohmann::json &memberAt(const nlohmann::json &object, const char *name);

// A Position's line and character.
struct protocolPlace {
    std::size_t line, character;
};
protocolPlace placeAt(const nlohmann::json &object, const char *name);

// The editor's lines a Range covers, from 0: from its start's line to its end's, less
// the end's line when the range ends at its start.
struct protocolLines {
    std::size_t first, last;
    bool holds(std::size_t line) const { return line >= first && line <= last; }
};
protocolLines linesOfRange(const nlohmann::json &range);
