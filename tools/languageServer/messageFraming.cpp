// messageFraming.cpp: reading and writing framed messages, with every header line
// and every body bounded, so that no input can make the server hold more.
#include "messageFraming.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

constexpr std::size_t longestHeaderLine = 1024;
constexpr std::string_view lengthName = "content-length:";

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A line up to its LF, without its CR LF; a longer one is cut at the bound (and the
// rest of it dropped). False at the end of the stream with nothing read.
bool headerLine(std::istream &in, std::string &line)
{
    line.clear();
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (line.size() < longestHeaderLine) line += static_cast<char>(c);
    }
    return !line.empty();
}

// "Content-Length: 123" (any case, blanks around the number): its number, or -1.
long long lengthOf(const std::string &line)
{
    if (lowered(line.substr(0, lengthName.size())) != lengthName) return -1;
    std::size_t start = line.find_first_not_of(" \t", lengthName.size());
    std::size_t stop = line.find_last_not_of(" \t");
    if (start == std::string::npos) return -1;
    std::string digits = line.substr(start, stop - start + 1);
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoll(digits);
}

// Drops bytes, at most `most`, until "Content-Length:" (in any case), and gives the
// line from there. Bytes, not lines, so that a long line hides no length in its tail.
bool findLengthLine(std::istream &in, std::string &line, unsigned long long most = ~0ULL)
{
    std::streambuf &bytes = *in.rdbuf();
    std::size_t matched = 0;
    for (unsigned long long seen = 0; seen < most; ++seen) {
        int c = bytes.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return false;
        }
        c = std::tolower(c);
        matched = c == lengthName[matched] ? matched + 1 : c == lengthName[0] ? 1 : 0;
        if (matched < lengthName.size()) continue;
        headerLine(in, line);
        line.insert(0, "Content-Length:");
        return true;
    }
    return false;
}

// The header block from its first line: the body's length, or -1 with `problem` set.
long long readHeaders(std::istream &in, std::string line, std::string &problem)
{
    long long length = -1;
    do {
        if (line.empty()) break;
        if (line.find(':') == std::string::npos) {
            problem = "a header line that does not read: " +
                      nlohmann::json(line).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
            return -1;
        }
        if (lowered(line.substr(0, lengthName.size())) == lengthName) {
            length = lengthOf(line);
            if (length < 0) {
                problem = "a Content-Length that is not a length";
                return -1;
            }
        }
    } while (headerLine(in, line));
    if (length < 0 && problem.empty()) problem = "a header block without Content-Length";
    return length;
}

// The body in pieces, so that a length the stream never delivers costs no more
// than the bytes that come.
bool readBody(std::istream &in, std::size_t length, std::string &body)
{
    constexpr std::size_t piece = 1 << 16;
    while (body.size() < length) {
        std::size_t had = body.size(), now = std::min(piece, length - had);
        body.resize(had + now);
        in.read(body.data() + had, static_cast<std::streamsize>(now));
        if (static_cast<std::size_t>(in.gcount()) != now) return false;
    }
    return true;
}

incomingMessage failed(incomingMessage::outcomes outcome, std::string problem)
{
    incomingMessage out;
    out.outcome = outcome;
    out.problem = std::move(problem);
    return out;
}

} // namespace

incomingMessage messageReader::next()
{
    std::string line;
    if (!pending.empty())
        line = std::exchange(pending, "");
    else if (!headerLine(in, line))
        return failed(incomingMessage::end, "");
    std::string problem;
    long long length = readHeaders(in, line, problem);
    if (length < 0) {
        // Its body, if any, runs up to the next message's length line.
        if (findLengthLine(in, line)) pending = line;
        return failed(incomingMessage::badHeader, problem);
    }
    if (static_cast<unsigned long long>(length) > bound) {
        if (findLengthLine(in, line, static_cast<unsigned long long>(length))) pending = line;
        incomingMessage out =
            failed(incomingMessage::tooLong,
                   "a body of " + std::to_string(length) + " bytes, past the bound of " + std::to_string(bound));
        out.error = invalidRequest;
        return out;
    }
    std::string body;
    if (!readBody(in, static_cast<std::size_t>(length), body)) return failed(incomingMessage::end, "");
    bodyReading read = readMessageBody(body);
    incomingMessage out;
    out.outcome = read.error == 0 ? incomingMessage::message : incomingMessage::unreadable;
    out.body = std::move(read.value);
    out.problem = std::move(read.problem);
    out.error = read.error;
    return out;
}

std::string messageText(const nlohmann::json &body)
{
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void writeMessage(std::ostream &out, const nlohmann::json &body) { writeFramed(out, messageText(body)); }

void writeFramed(std::ostream &out, std::string_view text)
{
    out << "Content-Length: " << text.size() << "\r\n\r\n" << text;
    out.flush();
}
