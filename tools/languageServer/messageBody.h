// messageBody.h: one message's JSON text made a value, within the server's bounds:
// its nesting and its count of values are looked at in the bytes first, so that a
// message too deep or too many-valued is never built (nor torn down, nor copied).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The protocol's errors for a message that cannot be read.
inline constexpr int parseError = -32700, invalidRequest = -32600;

struct bodyReading {
    nlohmann::json value; // when `error` is 0
    int error = 0;        // parseError or invalidRequest
    std::string problem;  // one line, for the log and the client
};

bodyReading readMessageBody(std::string_view text);
