// languageServer.h: vornak-check --lsp, a language server for stage files (the
// Language Server Protocol 3.17, framed JSON-RPC on standard input and output).
//
// It keeps the texts the editor has open (incremental sync, ranges applied) and,
// after each open and change, publishes the checker's findings for that text with its
// version, reading a change again only from just before it to where the rest of the
// stage reads as it did (documentCheck.cpp). It answers, of the whole text or of a
// range where the protocol has one:
//   hover              what the game makes of the line: the spawned enemy or bullet,
//                      where, how big, how it moves, whether it fires; a wait's units;
//                      the frames and time in which the line is read
//   inlay hints        a wait's length, frames and time beside it, for a range
//   code actions       each "did you mean" as a quick fix, and "play from here"
//   code lenses        "play from here" over the first timed line of each passage, and
//                      the playtester's verdict on the first line
//   completion         Direct, Shotgunner, Bullet, the stage's drifters, Sleep/
//   semantic tokens    (full and range) types, number fields, waits, comments and
//                      ignored text, legend: type number keyword comment ignored / drifting
//   vornak/summary     the summary line vornak-check prints, for the author's page
// Positions are in UTF-16 unless the client offers "utf-8" in
// general.positionEncodings, on lines as the protocol counts them (a LF, a CR LF or a
// lone CR ends one); where a lone CR makes the game read two of them as one, a
// finding says so. "Play from here" is the command vornak.playFromLine with
// arguments [FILE, LINE]: the server only names it and starts no process; the client
// runs `vornak --stage-file FILE --from-line LINE`.
//
// After each save of a file it runs the playtester in the background on that file
// (vornak-playtest beside the server's own program, or the one that
// initializationOptions.playtest names; false turns it off): its verdict is the lens,
// with the command vornak.watchRoute and arguments [REPLAY, FILE] (the client runs
// `vornak --replay REPLAY --stage-file FILE`), and its hardest moments and the lines
// whose bullets hit every route are findings of information until the text changes.
// A new save, a close, shutdown and exit end the run still going. The verdict comes
// while the server waits on the client: the client's messages and the runs' ends take
// turns, and every message goes out whole.
//
// Whatever a client sends, the server holds no more than serverBounds.h allows, never
// recurses deeper than a message may nest, and answers every request: one it cannot
// read gets the protocol's error without an id. A document past the bounds, or a
// change list that does not apply, is refused whole and the client is told.
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "openDocuments.h"
#include "playtestRuns.h"
#include "textPosition.h"

class languageServer {
public:
    // Where each message the server sends goes, whole, as its JSON text.
    using messageSink = std::function<void(std::string_view)>;

    // Sends its messages framed on `out`, as over a pipe.
    languageServer(std::ostream &out, std::ostream &log);
    languageServer(messageSink sink, std::ostream &log) : sink(std::move(sink)), log(log) {}
    languageServer(const languageServer &) = delete;
    languageServer &operator=(const languageServer &) = delete;
    // Ends the playtester's runs and waits for their threads.
    ~languageServer();

    // Each of the calls below takes its turn with the others and with the playtester's
    // verdicts, which come on threads of their own.

    // One message from the client: a request is answered, a notification acted on.
    // Taken whole, so that an opened text moves into its document.
    void handle(nlohmann::json message);
    // One message as its JSON text, unframed, read within the bounds first.
    void handleText(std::string_view body);
    // A message that was not read (the protocol's error and why): logged, and
    // answered without an id, as JSON-RPC answers what it cannot read.
    void unreadable(int error, const std::string &problem);
    // Bytes skipped that were no message: logged.
    void skipped(const std::string &problem);
    bool exited() const;
    // The protocol's exit code: 0 after shutdown, 1 without.
    int exitCode() const;

private:
    void receive(nlohmann::json message);
    void request(const nlohmann::json &id, const std::string &method, const nlohmann::json &params);
    void notification(const std::string &method, nlohmann::json &params);
    // The result's JSON text.
    std::string answer(const std::string &method, const nlohmann::json &params);
    nlohmann::json initialize(const nlohmann::json &params);
    void opened(nlohmann::json &params);
    void changed(const nlohmann::json &params);
    void closed(const nlohmann::json &params);
    void saved(const nlohmann::json &params);
    // The document checked again from what changed on, and its findings sent.
    void publish(stageDocument &document, const textChange &change = {});
    // The findings kept, sent again (with the playtester's, if they stand).
    void republish(const stageDocument &document);
    // A document not kept, with the reason as its one finding.
    void publishRefusal(const std::string &uri, long long version, const std::string &problem);
    // A textDocument/publishDiagnostics with these params.
    void sendFindings(nlohmann::json params) const;
    stageDocument &documentOf(const nlohmann::json &params);
    // window/showMessage: 1 an error, 2 a warning.
    void tell(int type, const std::string &text) const;
    void sendError(const nlohmann::json &id, int code, const std::string &message) const;
    void send(const nlohmann::json &message) const;
    // A message's JSON text to the client, whole, behind the one lock on the output.
    void write(std::string_view text) const;

    // The playtester: which one, from initialize's params (empty: none), a run on a
    // saved document, its end, and the lenses asked for again.
    void choosePlaytester(const nlohmann::json &params);
    void startPlaytest(stageDocument &document);
    // Starts the saves waiting, as far as the bound on runs at once allows.
    void startWaiting();
    // Ends the run of a document, or its place in the queue, and lets the next one go.
    void forgetPlaytest(const std::string &uri);
    void launchPlaytest(stageDocument &document);
    void playtestEnded(playtestEnd end);
    void stopPlaytests();
    void refreshLenses();

    messageSink sink;
    std::ostream &log;
    // Held while a message is handled or a verdict taken in: every member below.
    mutable std::mutex turn;
    mutable std::mutex output;
    openDocuments documents;
    positionEncoding encoding = positionEncoding::utf16;
    bool initialized = false, shutDown = false, hasExited = false;
    std::string playtester;
    std::deque<std::string> waiting; // the documents whose saves wait for a run, in turn
    bool refreshesLenses = false, playtestsOver = false;
    long long runsStarted = 0, requestsSent = 0;
    // Last, so that it goes first: a run's end reaches everything above.
    playtestRuns runs{[this](playtestEnd end) { playtestEnded(std::move(end)); }};
};

// Reads messages until exit or the end of the input; the exit code.
int serveLanguage(std::istream &in, std::ostream &out, std::ostream &log);
