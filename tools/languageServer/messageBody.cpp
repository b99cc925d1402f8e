// messageBody.cpp: a look over a message's bytes before it is parsed. It is no
// validator (nlohmann's parser is): it counts where values start and how deep the
// brackets go, skipping strings whole, and stops at the first bound broken.
#include "messageBody.h"

#include "serverBounds.h"

namespace {

// The bytes of a number or of true, false and null.
bool inBareWord(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+' ||
           c == '.';
}

// The index of a string's closing quote (or the end), from its opening one.
std::size_t stringEnd(std::string_view text, std::size_t at)
{
    for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\') ++at;
    return at;
}

// Why the text is past the bounds, or empty.
std::string boundBroken(std::string_view text)
{
    std::size_t depth = 0, values = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            at = stringEnd(text, at);
            ++values;
        } else if (c == '{' || c == '[') {
            ++values;
            if (++depth > deepestMessage)
                return "a message nested deeper than " + std::to_string(deepestMessage) + " levels";
        } else if (c == '}' || c == ']') {
            depth -= depth > 0;
        } else if (inBareWord(c) && (at == 0 || !inBareWord(text[at - 1]))) {
            ++values;
        }
        if (values > mostValues) return "a message of more than " + std::to_string(mostValues) + " values";
    }
    return "";
}

// nlohmann's reason names the place and shows the bytes read there, which may be a
// whole string of the message: only its start is kept.
std::string reasonOf(const nlohmann::json::exception &error)
{
    constexpr std::size_t longest = 200;
    std::string reason = error.what();
    if (reason.size() > longest) reason = reason.substr(0, longest) + "...";
    return reason;
}

bodyReading unread(int error, std::string problem)
{
    bodyReading out;
    out.error = error;
    out.problem = std::move(problem);
    return out;
}

} // namespace

bodyReading readMessageBody(std::string_view text)
{
    if (text.size() > largestBody)
        return unread(invalidRequest, "a body of " + std::to_string(text.size()) + " bytes, past the bound of " +
                                          std::to_string(largestBody));
    std::string broken = boundBroken(text);
    if (!broken.empty()) return unread(invalidRequest, broken + ": not read");
    bodyReading out;
    try {
        out.value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception &error) {
        return unread(parseError, "a body that is not JSON: " + reasonOf(error));
    }
    return out;
}
