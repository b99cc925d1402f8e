// messageFraming.h: the protocol's framing on a byte stream: a block of headers
// ("Content-Length: N", each ended by CR LF, then an empty line) and a body of N
// bytes holding one JSON value. The reader never holds more than one bounded body.
#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

// The longest body read; a longer one is skipped unread.
inline constexpr std::size_t largestBody = std::size_t{64} << 20;

struct incomingMessage {
    enum outcomes { message, badHeader, tooLong, notJson, end } outcome = end;
    nlohmann::json body; // for a message
    std::string problem; // one line, for the others
};

// Reads message after message. After a header that does not read it looks for the
// next "Content-Length:" and goes on from there; after a body too long or not JSON,
// from the byte after that body. `end` once the stream ends.
class messageReader {
public:
    explicit messageReader(std::istream &in, std::size_t bound = largestBody) : in(in), bound(bound) {}
    incomingMessage next();

private:
    std::istream &in;
    std::size_t bound;
    std::string pending; // a length line found while looking past a bad header
};

// A message's body as the server sends it: one line of JSON text, with what is not
// UTF-8 replaced (a stage's bytes need not be).
std::string messageText(const nlohmann::json &body);
void writeMessage(std::ostream &out, const nlohmann::json &body);
