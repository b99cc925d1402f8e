// message_fuzzer.cpp: libFuzzer target for the language server's message reader and
// its dispatcher. An input is what an editor might write to vornak-check --lsp after
// an initialize (given here, so that inputs reach the requests): framed or broken
// messages of any kind.
//
// An input that starts with the byte 0x01 is a message made large from a small seed,
// so that inputs reach the server's bounds (a nesting deeper than it reads, more
// values than a message may hold) without being megabytes themselves: 0x01, a byte K,
// then a body up to a 0x03 byte, framed for it, then the rest of the input as it is.
// In the body, each text between two 0x02 bytes stands 2^(K mod 22) times.
//
// Whatever comes, the server writes only well-framed messages, each a JSON-RPC 2.0
// object that is an answer (a result or an error) or a notification, and its log is
// whole lines, each its own. A crash, a sanitizer report or a broken invariant (abort)
// is a finding.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "invariant.h"
#include "tools/languageServer/languageServer.h"
#include "tools/languageServer/messageFraming.h"

namespace {

const std::string initialize = [] {
    std::ostringstream out;
    writeMessage(out,
                 {{"jsonrpc", "2.0"}, {"id", "start"}, {"method", "initialize"}, {"params", {{"capabilities", {}}}}});
    return out.str();
}();

// The most a made-large body may be: past the bounds on nesting and on values (two
// million values take 4 MiB), short of a document that the server would check for
// long under the sanitizers (a million lines, each with a finding, take seconds).
constexpr std::size_t largestMade = std::size_t{9} << 19;

// The input's bytes as the server gets them, or false for a body made too large.
bool expanded(std::string_view input, std::string &bytes)
{
    if (input.size() < 2 || input[0] != '\x01') {
        bytes = input;
        return true;
    }
    std::size_t times = std::size_t{1} << (static_cast<unsigned char>(input[1]) % 22);
    std::string_view rest = input.substr(2);
    std::string_view body = rest.substr(0, rest.find('\x03'));
    rest.remove_prefix(std::min(rest.size(), body.size() + 1));
    std::string made;
    bool repeated = false;
    for (std::size_t start = 0; start <= body.size(); repeated = !repeated) {
        std::size_t end = std::min(body.find('\x02', start), body.size());
        std::string_view part = body.substr(start, end - start);
        if (made.size() + part.size() * (repeated ? times : 1) > largestMade) return false;
        for (std::size_t i = 0; i < (repeated ? times : 1); ++i) made += part;
        start = end + 1;
    }
    bytes = "Content-Length: " + std::to_string(made.size()) + "\r\n\r\n" + made + std::string(rest);
    return true;
}

// The server's messages read back as a client reads them, each framed exactly: not
// through the server's own reader, whose bounds are for what clients send (a long
// stage's semantic tokens are millions of values).
void checkReplies(const std::string &written)
{
    constexpr std::string_view lengthName = "Content-Length: ";
    for (std::size_t at = 0; at < written.size();) {
        CHECK(written.compare(at, lengthName.size(), lengthName) == 0);
        std::size_t end = written.find("\r\n\r\n", at);
        CHECK(end != std::string::npos);
        std::string digits = written.substr(at + lengthName.size(), end - at - lengthName.size());
        CHECK(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
        std::size_t length = std::stoull(digits);
        at = end + 4;
        CHECK(length <= written.size() - at);
        nlohmann::json body = nlohmann::json::parse(written.substr(at, length), nullptr, false);
        CHECK(body.is_object() && body.value("jsonrpc", "") == "2.0");
        CHECK(body.contains("method") != (body.contains("result") || body.contains("error")));
        at += length;
    }
}

void checkLog(const std::string &logged)
{
    CHECK(logged.empty() || logged.back() == '\n');
    for (std::size_t at = 0; at < logged.size(); at = logged.find('\n', at) + 1)
        CHECK(logged.compare(at, 14, "vornak-check: ") == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string bytes;
    if (!expanded(std::string_view(reinterpret_cast<const char *>(data), size), bytes)) return -1;
    std::istringstream in(initialize + bytes);
    std::ostringstream out, log;
    int code = serveLanguage(in, out, log);
    CHECK(code == 0 || code == 1);
    checkLog(log.str());
    checkReplies(out.str());
    return 0;
}
