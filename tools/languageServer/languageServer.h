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
// general.positionEncodings. "Play from here" is the command vornak.playFromLine with
// arguments [FILE, LINE]: the server only names it and starts no process; the client
// runs `vornak --stage-file FILE --from-line LINE`.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "openDocuments.h"
#include "textPosition.h"

class languageServer {
public:
    // Where each message the server sends goes, whole.
    using messageSink = std::function<void(const nlohmann::json &)>;

    // Sends its messages framed on `out`, as over a pipe.
    languageServer(std::ostream &out, std::ostream &log);
    languageServer(messageSink sink, std::ostream &log) : sink(std::move(sink)), log(log) {}

    // One message from the client: a request is answered, a notification acted on.
    void handle(const nlohmann::json &message);
    bool exited() const { return hasExited; }
    // The protocol's exit code: 0 after shutdown, 1 without.
    int exitCode() const { return shutDown ? 0 : 1; }

private:
    void request(const nlohmann::json &id, const std::string &method, const nlohmann::json &params);
    void notification(const std::string &method, const nlohmann::json &params);
    nlohmann::json answer(const std::string &method, const nlohmann::json &params);
    nlohmann::json initialize(const nlohmann::json &params);
    void changed(const nlohmann::json &params);
    void publish(stageDocument &document);
    stageDocument &documentOf(const nlohmann::json &params);
    void send(const nlohmann::json &message) const;

    messageSink sink;
    std::ostream &log;
    openDocuments documents;
    positionEncoding encoding = positionEncoding::utf16;
    bool initialized = false, shutDown = false, hasExited = false;
};

// Reads messages until exit or the end of the input; the exit code.
int serveLanguage(std::istream &in, std::ostream &out, std::ostream &log);
