// webLanguageServer.cpp: the stage language server (vornak-check --lsp) for the
// author's page, which runs it in a Web Worker. The page hands it one message of the
// protocol at a time, as JSON text without framing, and gets back every message the
// server sends in answer, one JSON text to a line. It is the same server as the
// editors', so the page and every editor say the same of a stage.
#include <iostream>
#include <sstream>
#include <string>

#include "../languageServer/languageServer.h"
#include "../languageServer/messageFraming.h"

namespace {

std::ostringstream sent;
languageServer server(sent, std::cerr);
std::string reply;

// The framed messages the server wrote, unframed, one to a line (JSON text holds no
// raw line feed).
std::string unframed(const std::string &framed)
{
    std::istringstream in(framed);
    messageReader reader(in);
    std::string lines;
    for (incomingMessage next = reader.next(); next.outcome != incomingMessage::end; next = reader.next())
        if (next.outcome == incomingMessage::message) lines += next.body.dump() + '\n';
    return lines;
}

} // namespace

// The page's one call: a message from its client; the reply stays valid until the next.
extern "C" const char *vornakServe(const char *message)
{
    nlohmann::json body = nlohmann::json::parse(message, nullptr, false);
    if (body.is_discarded())
        std::cerr << "vornak-check: skipped a body that is not JSON\n";
    else
        server.handle(body);
    reply = unframed(sent.str());
    sent.str("");
    return reply.c_str();
}
