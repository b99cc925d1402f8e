// languageServer.cpp: the dispatcher: the protocol's life cycle (initialize,
// initialized, shutdown, exit), its errors, and each method to its reply, one message
// at a time.
#include "languageServer.h"

#include "messageFraming.h"
#include "protocolValues.h"
#include "stageFacts.h"
#include "stageFeatures.h"

namespace {

// The protocol's error codes (the two for unread messages are in messageBody.h).
constexpr int methodNotFound = -32601, invalidParams = -32602, serverNotInitialized = -32002;

// Thrown by request, answer, initialize and documentOf, and caught in request, where it becomes a
// JSON-RPC error carrying this code and message for the request's id.
struct protocolError {
    int code;
    std::string message;
};

// True only when capabilities.general.positionEncodings is an array holding "utf-8". A level that
// is missing, or a list that is not an array, gives false, and initialize then keeps UTF-16.
bool offersUtf8(const nlohmann::json &params)
{
    const nlohmann::json *offered = nullptr;
    if (params.contains("capabilities") && params["capabilities"].contains("general"))
        offered = &params["capabilities"]["general"];
    if (offered == nullptr || !offered->contains("positionEncodings") || !(*offered)["positionEncodings"].is_array())
        return false;
    for (const nlohmann::json &name : (*offered)["positionEncodings"])
        if (name == "utf-8") return true;
    return false;
}

// The encoding advertised here is the one every later position is read and sent in. Sync is
// incremental (change 2), and a save carries no text, because the server already holds the text
// from open and change.
nlohmann::json capabilities(positionEncoding encoding)
{
    return {{"positionEncoding", encodingName(encoding)},
            {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
            {"hoverProvider", true},
            {"inlayHintProvider", true},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
            {"codeLensProvider", {{"resolveProvider", false}}},
            {"completionProvider", nlohmann::json::object()},
            {"semanticTokensProvider", {{"legend", semanticTokensLegend()}, {"full", true}}},
            // The kinds that a type token names, so that a client colours a new one by its class.
            {"experimental", {{"spawnKinds", spawnKindsFacts()}}}};
}

// JSON-RPC's ids are numbers and strings (null for an error about no request).
bool isId(const nlohmann::json &id) { return id.is_number() || id.is_string() || id.is_null(); }

// The client's answer to one of the server's own requests.
bool isResponse(const nlohmann::json &message)
{
    // A message with an id, no method, and a result or an error is the client answering one of the
    // server's own requests, such as the lens refresh.
    return message.contains("id") && !message.contains("method") &&
           (message.contains("result") || message.contains("error"));
}

} // namespace

languageServer::languageServer(std::ostream &out, std::ostream &log)
    : languageServer([&out](std::string_view text) { writeFramed(out, text); }, log)
{
}

// Stopping under the lock sets playtestsOver before any run's end can be taken in, so
// playtestEnded drops every end that arrives afterwards.
languageServer::~languageServer()
{
    {
        std::lock_guard<std::mutex> hold(turn);
        stopPlaytests();
    }
    // Unheld: a run's thread takes its turn to be told that its end is not wanted.
    runs.joinAll();
}

// This lock is separate from turn, so a message goes out whole even when sent while turn is held;
// each send passes through here.
void languageServer::write(std::string_view text) const
{
    std::lock_guard<std::mutex> hold(output);
    sink(text);
}

void languageServer::send(const nlohmann::json &message) const { write(messageText(message)); }

void languageServer::sendError(const nlohmann::json &id, int code, const std::string &message) const
{
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void languageServer::tell(int type, const std::string &text) const
{
    send({{"jsonrpc", "2.0"}, {"method", "window/showMessage"}, {"params", {{"type", type}, {"message", text}}}});
}

// The id is null because a message that could not be read has no id to answer.
void languageServer::unreadable(int error, const std::string &problem)
{
    std::lock_guard<std::mutex> hold(turn);
    log << "vornak-check: skipped " << problem << '\n';
    sendError(nullptr, error, problem);
}

void languageServer::skipped(const std::string &problem)
{
    std::lock_guard<std::mutex> hold(turn);
    log << "vornak-check: skipped " << problem << '\n';
}

bool languageServer::exited() const
{
    std::lock_guard<std::mutex> hold(turn);
    return hasExited;
}

int languageServer::exitCode() const
{
    std::lock_guard<std::mutex> hold(turn);
    return shutDown ? 0 : 1;
}

// A body that fails the bounds or the parse is answered like an unread framed message; otherwise
// the parsed value takes its turn in handle.
void languageServer::handleText(std::string_view body)
{
    bodyReading read = readMessageBody(body);
    if (read.error != 0) return unreadable(read.error, read.problem);
    handle(std::move(read.value));
}

void languageServer::handle(nlohmann::json message)
{
    std::lock_guard<std::mutex> hold(turn);
    receive(std::move(message));
}

// The checks run in order: answers to the server are dropped, then a bad id, then a missing
// method. For example, {"id":true,"method":"x"} gets invalidRequest with a null id, {"id":1} gets
// invalidRequest with id 1, and {"result":1} without an id is only logged.
void languageServer::receive(nlohmann::json message)
{
    // The server asks only for lenses again, and needs nothing of the answer.
    if (message.is_object() && isResponse(message)) return;
    bool hasId = message.is_object() && message.contains("id");
    if (hasId && !isId(message["id"])) {
        sendError(nullptr, invalidRequest, "an id that is neither a number nor a string");
        return;
    }
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        if (hasId && !message.contains("result") && !message.contains("error"))
            sendError(message["id"], invalidRequest, "a request without a method");
        else
            log << "vornak-check: ignored a message that is neither a request nor a notification\n";
        return;
    }
    const std::string method = message["method"];
    nlohmann::json none = nlohmann::json::object();
    // This is a mutable reference into the message so that opened can move the text out. An empty
    // object is used when params is absent, so each handler refuses missing members with its own
    // error.
    nlohmann::json &params = message.contains("params") ? message["params"] : none;
    if (hasId)
        request(message["id"], method, params);
    else
        notification(method, params);
}

// Only initialize is accepted before initialized, and nothing after shutdown, a second shutdown
// included. answer already returns serialized JSON, which is spliced in as text rather than parsed
// again.
void languageServer::request(const nlohmann::json &id, const std::string &method, const nlohmann::json &params)
{
    try {
        // A request before initialize is refused with serverNotInitialized instead of being
        // dropped, because every request must get an answer.
        if (method != "initialize" && !initialized) throw protocolError{serverNotInitialized, "not initialized yet"};
        if (shutDown) throw protocolError{invalidRequest, "the server is shutting down"};
        std::string result = answer(method, params);
        write("{\"jsonrpc\":\"2.0\",\"id\":" + messageText(id) + ",\"result\":" + result + '}');
    } catch (const protocolError &error) {
        sendError(id, error.code, error.message);
    } catch (const badParams &error) {
        sendError(id, invalidParams, error.what());
    } catch (const nlohmann::json::exception &error) {
        sendError(id, invalidParams, std::string("params that do not read: ") + error.what());
    }
}

// semanticTokensText already returns text, so it returns early; every other reply is built as JSON
// and serialized once at the end.
std::string languageServer::answer(const std::string &method, const nlohmann::json &params)
{
    if (method == "initialize") return messageText(initialize(params));
    // Stopping the playtests here means a save after shutdown starts no run, since startPlaytest
    // checks playtestsOver.
    if (method == "shutdown") {
        shutDown = true;
        stopPlaytests();
        return "null";
    }
    if (method == "textDocument/semanticTokens/full") return semanticTokensText(documentOf(params), encoding);
    nlohmann::json result;
    if (method == "textDocument/hover")
        result = hoverReply(documentOf(params), params, encoding);
    else if (method == "textDocument/inlayHint")
        result = inlayHintsReply(documentOf(params), params, encoding);
    else if (method == "textDocument/codeAction")
        result = codeActionsReply(documentOf(params), params, encoding);
    else if (method == "textDocument/codeLens")
        result = codeLensReply(documentOf(params), encoding);
    else if (method == "textDocument/completion")
        result = completionReply(documentOf(params), params, encoding);
    else
        throw protocolError{methodNotFound, "no method " + method};
    return messageText(result);
}

// A repeated initialize is refused, so the encoding and playtester chosen here stay fixed for the
// whole session.
nlohmann::json languageServer::initialize(const nlohmann::json &params)
{
    if (initialized) throw protocolError{invalidRequest, "initialize came twice"};
    initialized = true;
    encoding = offersUtf8(params) ? positionEncoding::utf8 : positionEncoding::utf16;
    choosePlaytester(params);
    return {{"capabilities", capabilities(encoding)}, {"serverInfo", {{"name", "vornak-check"}}}};
}

// A request about a document that is not open gets invalidParams with its uri, and no reply is
// computed.
stageDocument &languageServer::documentOf(const nlohmann::json &params)
{
    const std::string &uri = stringAt(memberAt(params, "textDocument"), "uri");
    stageDocument *document = documents.find(uri);
    if (document == nullptr) throw protocolError{invalidParams, "a document that is not open: " + uri};
    return *document;
}

// One message is handled at a time until exit or the end of input. Framing errors with a code are
// answered; those without one are only logged.
int serveLanguage(std::istream &in, std::ostream &out, std::ostream &log)
{
    languageServer server(out, log);
    messageReader reader(in);
    while (!server.exited()) {
        incomingMessage next = reader.next();
        if (next.outcome == incomingMessage::end) break;
        if (next.outcome == incomingMessage::message)
            server.handle(std::move(next.body));
        else if (next.error != 0)
            server.unreadable(next.error, next.problem);
        else
            server.skipped(next.problem);
    }
    // The result is 0 only when shutdown preceded exit. Input that ends without exit gives 1, even
    // after shutdown.
    return server.exitCode() == 0 && server.exited() ? 0 : 1;
}
