// documentNotifications.cpp: the editor's notifications about its documents: each
// open, change, save and close, acted on whole or not at all. A notification gets no
// answer, so one that cannot be acted on is logged and the client told in a message.
#include "languageServer.h"
#include "protocolValues.h"
#include "stageFeatures.h"

namespace {

// A text from the client as one line of ASCII, for the log.
std::string quoted(const std::string &text)
{
    return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

} // namespace

void languageServer::notification(const std::string &method, nlohmann::json &params)
{
    if (method == "exit") {
        hasExited = true;
        stopPlaytests();
        return;
    }
    // The protocol drops notifications before initialize, and after shutdown only
    // exit counts.
    if (!initialized || shutDown) return;
    try {
        if (method == "textDocument/didOpen")
            opened(params);
        else if (method == "textDocument/didChange")
            changed(params);
        else if (method == "textDocument/didClose")
            closed(params);
        else if (method == "textDocument/didSave")
            saved(params);
    } catch (const std::exception &error) { // badParams, or nlohmann's own
        log << "vornak-check: " << method << " with params that do not read: " << error.what() << '\n';
        tell(2, "vornak-check: a " + method + " not acted on: " + error.what());
    }
}

void languageServer::opened(nlohmann::json &params)
{
    memberAt(params, "textDocument"); // refused unless there
    nlohmann::json &item = params["textDocument"];
    const std::string &uri = stringAt(item, "uri");
    long long version = integerAt(item, "version");
    stringAt(item, "text"); // refused unless a string
    // Moved, not copied: a stage's text may be megabytes.
    std::string text = std::move(item["text"].get_ref<std::string &>());
    std::string problem;
    forgetPlaytest(uri); // a document opened again is a new one, not yet saved
    stageDocument *document = documents.open(uri, version, std::move(text), problem);
    if (document != nullptr)
        publish(*document);
    else
        publishRefusal(uri, version, problem);
}

void languageServer::changed(const nlohmann::json &params)
{
    const nlohmann::json &item = memberAt(params, "textDocument");
    const std::string &uri = stringAt(item, "uri");
    long long version = integerAt(item, "version");
    stageDocument *document = documents.find(uri);
    if (document == nullptr) {
        log << "vornak-check: a change to " << quoted(uri) << ", which is not open, ignored\n";
        return;
    }
    textChange where;
    std::string problem = applyChanges(document->text, memberAt(params, "contentChanges"), encoding, where);
    if (!problem.empty()) {
        log << "vornak-check: a change refused: " << problem << '\n';
        tell(2, "vornak-check: the changes of version " + std::to_string(version) + " of " + uri +
                    " were not applied (" + problem + "); its findings are still those of version " +
                    std::to_string(document->version) + ": close it and open it again to have it checked");
        return;
    }
    document->version = version;
    // The playtester's lines may have moved: its findings wait for the next save.
    document->playtest.changedSinceSave = true;
    document->playtest.marked = false;
    publish(*document, where);
}

void languageServer::saved(const nlohmann::json &params)
{
    const std::string &uri = stringAt(memberAt(params, "textDocument"), "uri");
    stageDocument *document = documents.find(uri);
    if (document == nullptr) {
        log << "vornak-check: a save of " << quoted(uri) << ", which is not open, ignored\n";
        return;
    }
    document->playtest.changedSinceSave = false;
    startPlaytest(*document);
}

void languageServer::closed(const nlohmann::json &params)
{
    const std::string &uri = stringAt(memberAt(params, "textDocument"), "uri");
    forgetPlaytest(uri);
    documents.close(uri);
    // Its marks go with it: the server no longer follows its text.
    sendFindings({{"uri", uri}, {"diagnostics", nlohmann::json::array()}});
}

void languageServer::publish(stageDocument &document, const textChange &change)
{
    const lineIndex &lines = document.editorLines.emplace(document.text);
    checkDocument(document, lines, change);
    sendFindings(publishedDiagnostics(document, lines, encoding));
}

void languageServer::republish(const stageDocument &document)
{
    sendFindings(publishedDiagnostics(document, document.lines(), encoding));
}

void languageServer::sendFindings(nlohmann::json params) const
{
    send({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", std::move(params)}});
}

void languageServer::publishRefusal(const std::string &uri, long long version, const std::string &problem)
{
    nlohmann::json start = {{"line", 0}, {"character", 0}};
    nlohmann::json mark = {{"range", {{"start", start}, {"end", start}}},
                           {"severity", 2},
                           {"code", "not-checked"},
                           {"source", "vornak-check"},
                           {"message", problem}};
    sendFindings({{"uri", uri}, {"version", version}, {"diagnostics", {mark}}});
}
