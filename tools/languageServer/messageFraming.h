// messageFraming.h: the protocol's framing on a byte stream: a block of headers
// ("Content-Length: N", each ended by CR LF, then an empty line) and a body of N
// bytes holding one JSON value. The reader never holds more than one bounded body.
#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "messageBody.h"
#include "serverBounds.h"

struct incomingMessage {
    enum outcomes { message, badHeader, tooLong, unreadable, end } outcome = end;
    nlohmann::json body; // for a message
    std::string problem; // one line, for the others
    int error = 0;       // the protocol's error for a body too long or not read, else 0
};

// Reads message after message. After a header that does not read it looks for the
// next "Content-Length:" and goes on from there; after a body that does not read
// (not JSON, or past the bounds of messageBody.h), from the byte after that body. A
// body too long is skipped up to its length or to the next "Content-Length:" in it,
// whichever comes first: a length that no client ever delivers must not keep the
// reader waiting. `end` once the stream ends.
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
// A message already written as JSON text, framed.
void writeFramed(std::ostream &out, std::string_view text);
