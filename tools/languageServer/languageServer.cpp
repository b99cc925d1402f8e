// languageServer.cpp: the dispatcher: the protocol's life cycle (initialize,
// initialized, shutdown, exit), its errors, and each method to its reply.
#include "languageServer.h"

#include "messageFraming.h"
#include "stageFeatures.h"

namespace {

// The protocol's error codes.
constexpr int invalidRequest = -32600, methodNotFound = -32601, invalidParams = -32602, serverNotInitialized = -32002;

struct protocolError {
    int code;
    std::string message;
};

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

nlohmann::json capabilities(positionEncoding encoding)
{
    return {{"positionEncoding", encodingName(encoding)},
            {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
            {"hoverProvider", true},
            {"inlayHintProvider", true},
            {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
            {"codeLensProvider", {{"resolveProvider", false}}},
            {"completionProvider", nlohmann::json::object()},
            {"semanticTokensProvider", {{"legend", semanticTokensLegend()}, {"full", true}}}};
}

} // namespace

languageServer::languageServer(std::ostream &out, std::ostream &log)
    : languageServer([&out](const nlohmann::json &message) { writeMessage(out, message); }, log)
{
}

void languageServer::send(const nlohmann::json &message) const { sink(message); }

void languageServer::handle(const nlohmann::json &message)
{
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        if (message.is_object() && message.contains("id") && !message.contains("result") && !message.contains("error"))
            send({{"jsonrpc", "2.0"},
                  {"id", message["id"]},
                  {"error", {{"code", invalidRequest}, {"message", "a request without a method"}}}});
        else
            log << "vornak-check: ignored a message that is neither a request nor a notification\n";
        return;
    }
    const std::string &method = message["method"].get_ref<const std::string &>();
    nlohmann::json params = message.value("params", nlohmann::json::object());
    if (message.contains("id"))
        request(message["id"], method, params);
    else
        notification(method, params);
}

void languageServer::request(const nlohmann::json &id, const std::string &method, const nlohmann::json &params)
{
    nlohmann::json reply = {{"jsonrpc", "2.0"}, {"id", id}};
    try {
        if (method != "initialize" && !initialized) throw protocolError{serverNotInitialized, "not initialized yet"};
        if (shutDown) throw protocolError{invalidRequest, "the server is shutting down"};
        reply["result"] = answer(method, params);
    } catch (const protocolError &error) {
        reply["error"] = {{"code", error.code}, {"message", error.message}};
    } catch (const nlohmann::json::exception &error) {
        reply["error"] = {{"code", invalidParams},
                          {"message", std::string("params that do not read: ") + error.what()}};
    }
    send(reply);
}

nlohmann::json languageServer::answer(const std::string &method, const nlohmann::json &params)
{
    if (method == "initialize") return initialize(params);
    if (method == "shutdown") {
        shutDown = true;
        return nullptr;
    }
    if (method == "textDocument/hover") return hoverReply(documentOf(params), params, encoding);
    if (method == "textDocument/inlayHint") return inlayHintsReply(documentOf(params), params, encoding);
    if (method == "textDocument/codeAction") return codeActionsReply(documentOf(params), params, encoding);
    if (method == "textDocument/codeLens") return codeLensReply(documentOf(params), encoding);
    if (method == "textDocument/completion") return completionReply(documentOf(params), params, encoding);
    if (method == "textDocument/semanticTokens/full") return semanticTokensReply(documentOf(params), encoding);
    throw protocolError{methodNotFound, "no method " + method};
}

nlohmann::json languageServer::initialize(const nlohmann::json &params)
{
    if (initialized) throw protocolError{invalidRequest, "initialize came twice"};
    initialized = true;
    encoding = offersUtf8(params) ? positionEncoding::utf8 : positionEncoding::utf16;
    return {{"capabilities", capabilities(encoding)}, {"serverInfo", {{"name", "vornak-check"}}}};
}

stageDocument &languageServer::documentOf(const nlohmann::json &params)
{
    const std::string &uri = params.at("textDocument").at("uri").get_ref<const std::string &>();
    stageDocument *document = documents.find(uri);
    if (document == nullptr) throw protocolError{invalidParams, "a document that is not open: " + uri};
    return *document;
}

void languageServer::notification(const std::string &method, const nlohmann::json &params)
{
    if (method == "exit") {
        hasExited = true;
        return;
    }
    if (!initialized) return; // the protocol drops notifications before initialize
    try {
        if (method == "textDocument/didOpen") {
            const nlohmann::json &item = params.at("textDocument");
            publish(documents.open(item.at("uri"), item.at("version"), item.at("text")));
        } else if (method == "textDocument/didChange") {
            changed(params);
        } else if (method == "textDocument/didClose") {
            documents.close(params.at("textDocument").at("uri"));
        }
    } catch (const nlohmann::json::exception &error) {
        log << "vornak-check: " << method << " with params that do not read: " << error.what() << '\n';
    }
}

void languageServer::changed(const nlohmann::json &params)
{
    const nlohmann::json &item = params.at("textDocument");
    stageDocument *document = documents.find(item.at("uri"));
    if (document == nullptr) {
        log << "vornak-check: a change to " << item.at("uri").get<std::string>() << ", which is not open, ignored\n";
        return;
    }
    for (const nlohmann::json &change : params.at("contentChanges")) {
        std::string problem = applyChange(*document, change, encoding);
        if (!problem.empty()) log << "vornak-check: a change refused: " << problem << '\n';
    }
    document->version = item.at("version");
    publish(*document);
}

void languageServer::publish(stageDocument &document)
{
    checkDocument(document);
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", publishedDiagnostics(document, encoding)}});
}

int serveLanguage(std::istream &in, std::ostream &out, std::ostream &log)
{
    languageServer server(out, log);
    messageReader reader(in);
    while (!server.exited()) {
        incomingMessage next = reader.next();
        if (next.outcome == incomingMessage::end) break;
        if (next.outcome == incomingMessage::message)
            server.handle(next.body);
        else
            log << "vornak-check: skipped " << next.problem << '\n';
    }
    return server.exitCode() == 0 && server.exited() ? 0 : 1;
}
