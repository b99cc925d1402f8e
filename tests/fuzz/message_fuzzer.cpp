// message_fuzzer.cpp: libFuzzer target for the language server's message reader and
// its dispatcher. An input is what an editor might write to vornak-check --lsp after
// an initialize (given here, so that inputs reach the requests): framed or broken
// messages of any kind.
//
// Whatever comes, the server writes only well-framed messages, each a JSON-RPC 2.0
// object that is an answer (a result or an error) or a notification, and its log is
// whole lines, each its own. A crash, a sanitizer report or a broken invariant (abort)
// is a finding.
#include <cstdint>
#include <sstream>
#include <string>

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

void checkReplies(const std::string &written)
{
    std::istringstream back(written);
    messageReader reader(back);
    for (incomingMessage reply = reader.next(); reply.outcome != incomingMessage::end; reply = reader.next()) {
        CHECK(reply.outcome == incomingMessage::message);
        const nlohmann::json &body = reply.body;
        CHECK(body.is_object() && body.value("jsonrpc", "") == "2.0");
        CHECK(body.contains("method") != (body.contains("result") || body.contains("error")));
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
    std::istringstream in(initialize + std::string(reinterpret_cast<const char *>(data), size));
    std::ostringstream out, log;
    int code = serveLanguage(in, out, log);
    CHECK(code == 0 || code == 1);
    checkLog(log.str());
    checkReplies(out.str());
    return 0;
}
