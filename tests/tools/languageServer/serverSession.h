// serverSession.h: the language server's tests' way to drive it: messages as an
// editor writes them, framed, and a session's replies and log read back from the
// server's streams; or a live session, in which messages go in one at a time and the
// test waits for what the server sends by itself (the playtester's verdicts).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tools/languageServer/languageServer.h"
#include "tools/languageServer/messageFraming.h"

using nlohmann::json;

inline const std::string uri = "file:///stages/my%20stage.lvl";

inline json request(int id, const std::string &method, json params = json::object())
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

inline json notification(const std::string &method, json params = json::object())
{
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

inline json initialize(json capabilities = json::object())
{
    return request(0, "initialize", {{"capabilities", std::move(capabilities)}});
}

inline json opened(const std::string &text, int version = 1)
{
    return notification(
        "textDocument/didOpen",
        {{"textDocument", {{"uri", uri}, {"languageId", "vornak"}, {"version", version}, {"text", text}}}});
}

inline json position(int line, int character) { return {{"line", line}, {"character", character}}; }

inline json changed(int version, json changes)
{
    return notification("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                                   {"contentChanges", std::move(changes)}});
}

inline json edit(json start, json end, const std::string &text)
{
    return {{"range", {{"start", std::move(start)}, {"end", std::move(end)}}}, {"text", text}};
}

inline json at(int id, const std::string &method, json more)
{
    more["textDocument"] = {{"uri", uri}};
    return request(id, method, std::move(more));
}

inline std::string framed(const json &message)
{
    std::ostringstream out;
    writeMessage(out, message);
    return out.str();
}

// A body written as it is, framed: JSON that nlohmann would not write, or no JSON.
inline std::string framedText(const std::string &body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct session {
    std::vector<json> replies;
    std::string log;
    int exitCode = -1;

    // The answer to request `id`, or the last publishDiagnostics' params for id -1
    // (an answer to what was not read has a null id).
    json answer(int id) const
    {
        json found;
        for (const json &reply : replies)
            if (id < 0 ? reply.value("method", "") == "textDocument/publishDiagnostics"
                       : reply.contains("id") && reply["id"].is_number() && reply["id"] == id)
                found = id < 0 ? reply["params"] : reply;
        return found;
    }
    std::vector<json> published() const { return paramsOf("textDocument/publishDiagnostics"); }
    // The params of each notification of a method, in order.
    std::vector<json> paramsOf(const std::string &method) const
    {
        std::vector<json> found;
        for (const json &reply : replies)
            if (reply.value("method", "") == method) found.push_back(reply["params"]);
        return found;
    }
    // The first error answered to request `id` or to what was not read (a null id).
    json errorOf(int id) const
    {
        for (const json &reply : replies)
            if (reply.contains("error") && (reply["id"].is_null() || reply["id"] == id)) return reply["error"];
        return json::object();
    }
};

inline session runBytes(std::istream &in)
{
    std::ostringstream out, log;
    session result;
    result.exitCode = serveLanguage(in, out, log);
    result.log = log.str();
    std::istringstream back(out.str());
    messageReader reader(back);
    for (incomingMessage reply = reader.next(); reply.outcome != incomingMessage::end; reply = reader.next()) {
        EXPECT_EQ(reply.outcome, incomingMessage::message) << reply.problem;
        result.replies.push_back(reply.body);
    }
    return result;
}

// Initialize, the messages, then shutdown and exit.
inline session run(const std::vector<json> &messages, json capabilities = json::object())
{
    std::string bytes = framed(initialize(std::move(capabilities))) + framed(notification("initialized"));
    for (const json &message : messages) bytes += framed(message);
    bytes += framed(request(99, "shutdown")) + framed(notification("exit"));
    std::istringstream in(bytes);
    return runBytes(in);
}

// A stream of a header, a long body of filler that is never held whole, then text.
class longBody : public std::streambuf {
public:
    // A bound-breaking body of `length` bytes of 'a'.
    longBody(std::size_t length, std::string after)
        : longBody("Content-Length: " + std::to_string(length) + "\r\n\r\n", "a", length, std::move(after))
    {
    }
    // `head`, `piece` `count` times, then `after`.
    longBody(std::string head, const std::string &piece, std::size_t count, std::string after)
        : head(std::move(head)), left(count * piece.size()), after(std::move(after))
    {
        setg(this->head.data(), this->head.data(), this->head.data() + this->head.size());
        for (std::size_t i = 0; i < (std::size_t{1} << 16) / piece.size(); ++i) filler += piece;
    }

protected:
    int_type underflow() override
    {
        if (left > 0) {
            std::size_t now = std::min(left, filler.size());
            left -= now;
            setg(filler.data(), filler.data(), filler.data() + now);
        } else if (!afterGiven) {
            afterGiven = true;
            setg(after.data(), after.data(), after.data() + after.size());
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string head;
    std::size_t left;
    std::string after, filler;
    bool afterGiven = false;
};

// A server that is sent one message at a time, as an editor sends them over a session,
// with every message it sends kept as it comes, from whichever thread.
class liveSession {
public:
    explicit liveSession(json initializeParams)
    {
        server.emplace(
            [this](std::string_view text) {
                std::lock_guard<std::mutex> hold(guard);
                got.push_back(json::parse(text));
                arrived.notify_all();
            },
            log);
        initializeParams["capabilities"] = initializeParams.value("capabilities", json::object());
        send(request(0, "initialize", std::move(initializeParams)));
        send(notification("initialized"));
    }
    ~liveSession() { end(); }

    void send(json message) { server->handle(std::move(message)); }
    // The first message from the `from`-th on for which `wanted` holds, waited for up to
    // a minute; null if none came. `from` is then just past it.
    json waitFor(const std::function<bool(const json &)> &wanted, std::size_t &from)
    {
        std::unique_lock<std::mutex> hold(guard);
        json found;
        auto seen = [&] {
            for (; from < got.size(); ++from)
                if (wanted(got[from])) {
                    found = got[from++];
                    return true;
                }
            return false;
        };
        arrived.wait_for(hold, std::chrono::minutes(1), seen);
        return found;
    }
    // The answer to request `id`, which is sent now.
    json ask(int id, const std::string &method, json params)
    {
        std::size_t from = messages().size();
        send(request(id, method, std::move(params)));
        return waitFor([id](const json &m) { return m.contains("id") && m["id"] == id && !m.contains("method"); },
                       from);
    }
    std::vector<json> messages() const
    {
        std::lock_guard<std::mutex> hold(guard);
        return got;
    }
    // Shutdown and exit, then the server is gone, its threads with it.
    void end()
    {
        if (!server) return;
        send(request(99, "shutdown"));
        send(notification("exit"));
        server.reset();
    }
    // Once the session has ended.
    std::string logged() const { return log.str(); }

private:
    mutable std::mutex guard;
    std::condition_variable arrived;
    std::vector<json> got;
    std::ostringstream log;
    std::optional<languageServer> server; // last: it goes first, while its threads send
};
