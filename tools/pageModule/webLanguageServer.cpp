// webLanguageServer.cpp: the stage language server (vornak-check --lsp) for the
// author's page, which runs it in a Web Worker. The page hands it one message of the
// protocol at a time, as JSON text without framing, and gets back every message the
// server sends in answer, one JSON text to a line. It is the same server as the
// editors', so the page and every editor say the same of a stage.
#include <iostream>
#include <string>
#include <string_view>

#include "../languageServer/languageServer.h"

namespace {

// JSON text holds no raw line feed, so a line feed ends each message.
std::string sent;
languageServer server(
    [](std::string_view text) {
        sent += text;
        sent += '\n';
    },
    std::cerr);
std::string reply;

} // namespace

// The page's one call: a message from its client; the reply stays valid until the next.
extern "C" const char *vornakServe(const char *message)
{
    // The page's editor ends a line at a LF alone: it shows a lone CR in its line.
    countLinesBy(lineEnds::lineFeedsOnly);
    server.handleText(message);
    reply = std::move(sent);
    sent.clear();
    return reply.c_str();
}
