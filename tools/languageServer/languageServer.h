// languageServer.h: vornak-check --lsp, a language server for stage files (the
// Language Server Protocol 3.17, framed JSON-RPC on standard input and output).
//
// It keeps the texts the editor has open (incremental sync, ranges applied) and,
// after each open and change, publishes the checker's findings for that text with its
// version. It answers:
//   hover              what the game makes of the line: the spawned enemy or bullet,
//                      where, how big, how it moves, whether it fires; a wait's units;
//                      the frames and time in which the line is read
//   inlay hints        a wait's length, frames and time beside it
//   code actions       each "did you mean" as a quick fix, and "play from here"
//   code lenses        "play from here" over the first timed line of each passage
//   completion         Direct, Shotgunner, Bullet, the stage's drifters, Sleep/
//   semantic tokens    (full) types, number fields, waits, comments and ignored text,
//                      legend: type number keyword comment ignored / drifting
// Positions are in UTF-16 unless the client offers "utf-8" in
// general.positionEncodings, on lines as the protocol counts them (a LF, a CR LF or a
// lone CR ends one); where a lone CR makes the game read two of them as one, a
// finding says so. "Play from here" is the command vornak.playFromLine with
// arguments [FILE, LINE]: the server only names it and starts no process; the client
// runs `vornak --stage-file FILE --from-line LINE`.
//
// Whatever a client sends, the server holds no more than serverBounds.h allows, never
// recurses deeper than a message may nest, and answers every request: one it cannot
// read gets the protocol's error without an id. A document past the bounds, or a
// change list that does not apply, is refused whole and the client is told.
#pragma once

#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "openDocuments.h"
#include "textPosition.h"

class languageServer {
public:
    // Where each message the server sends goes, whole, as its JSON text.
    using messageSink = std::function<void(std::string_view)>;

    // Sends its messages framed on `out`, as over a pipe.
    languageServer(std::ostream &out, std::ostream &log);
    languageServer(messageSink sink, std::ostream &log) : sink(std::move(sink)), log(log) {}

    // One message from the client: a request is answered, a notification acted on.
    // Taken whole, so that an opened text moves into its document.
    void handle(nlohmann::json message);
    // One message as its JSON text, unframed, read within the bounds first.
    void handleText(std::string_view body);
    // A message that was not read (the protocol's error and why): logged, and
    // answered without an id, as JSON-RPC answers what it cannot read.
    void unreadable(int error, const std::string &problem);
    bool exited() const { return hasExited; }
    // The protocol's exit code: 0 after shutdown, 1 without.
    int exitCode() const { return shutDown ? 0 : 1; }

private:
    void request(const nlohmann::json &id, const std::string &method, const nlohmann::json &params);
    void notification(const std::string &method, nlohmann::json &params);
    // The result's JSON text.
    std::string answer(const std::string &method, const nlohmann::json &params);
    nlohmann::json initialize(const nlohmann::json &params);
    void opened(nlohmann::json &params);
    void changed(const nlohmann::json &params);
    void closed(const nlohmann::json &params);
    void publish(stageDocument &document);
    // A document not kept, with the reason as its one finding.
    void publishRefusal(const std::string &uri, long long version, const std::string &problem);
    // A textDocument/publishDiagnostics with these params.
    void sendFindings(nlohmann::json params) const;
    stageDocument &documentOf(const nlohmann::json &params);
    // window/showMessage: 1 an error, 2 a warning.
    void tell(int type, const std::string &text) const;
    void sendError(const nlohmann::json &id, int code, const std::string &message) const;
    void send(const nlohmann::json &message) const;

    messageSink sink;
    std::ostream &log;
    openDocuments documents;
    positionEncoding encoding = positionEncoding::utf16;
    bool initialized = false, shutDown = false, hasExited = false;
};

// Reads messages until exit or the end of the input; the exit code.
int serveLanguage(std::istream &in, std::ostream &out, std::ostream &log);
