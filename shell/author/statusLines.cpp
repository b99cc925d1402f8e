// statusLines.cpp: fitting the status line's text to the window, in characters, not
// bytes: a stage's name may be written in Cyrillic.
#include "statusLines.h"

#include "stageFormat/utf8.h"

namespace {

// Marks a line after which text was left out.
void endWithDots(std::string &line, std::size_t columns)
{
    while (!line.empty() && utf8Characters(line) + 3 > columns) line.erase(utf8BytesOf(line, utf8Characters(line) - 1));
    // The loop drops whole characters from the end until the line and these three dots fit in
    // `columns`, so a multi-byte letter is never split; with `columns` under 3 the line empties
    // first.
    line += "...";
}

} // namespace

std::string counted(long long count, const char *one, const char *many)
{
    // Only a count of exactly 1 takes the singular: 0 gives "0 errors".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::vector<std::string> wrapped(const std::string &text, std::size_t columns, std::size_t most)
{
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty() && lines.size() < most) {
        if (utf8Characters(rest) <= columns) {
            lines.push_back(rest);
            rest.clear();
            break;
        }
        // The byte offset of character number `columns`; searching back from it finds a space
        // within the first `columns` characters, or one just after them.
        std::size_t limit = utf8BytesOf(rest, columns);
        std::size_t space = rest.rfind(' ', limit);
        // No space, or one only at the very start, means a hard cut at `columns` characters.
        // Example with `columns` 10: "hello world again" cuts at the space at 5 into "hello", then
        // "world" and "again".
        std::size_t cut = space == std::string::npos || space == 0 ? limit : space;
        lines.push_back(rest.substr(0, cut));
        // The one space that was cut at is dropped, so the next line does not start with a blank.
        rest.erase(0, cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
    }
    // The dots go only when text is left after `most` lines.
    if (!rest.empty() && !lines.empty()) endWithDots(lines.back(), columns);
    return lines;
}

std::vector<std::string> fitted(const std::vector<std::string> &parts, std::size_t columns, std::size_t most)
{
    std::vector<std::string> lines;
    std::string line;
    auto lineDone = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        line.clear();
    };
    for (const std::string &part : parts) {
        if (!line.empty() && utf8Characters(line) + utf8Characters(part) > columns) lineDone();
        if (utf8Characters(part) <= columns) {
            line += part;
            continue;
        }
        // Every piece but the last becomes a line as it is; the last starts the current line, so
        // the parts after it may still join it.
        std::vector<std::string> pieces = wrapped(part, columns, most);
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) lines.push_back(pieces[i]);
        line = pieces.empty() ? "" : pieces.back();
    }
    if (!line.empty()) lineDone();
    // Wrapped parts count against `most` only within themselves, so the total can run over and is
    // cut here.
    if (lines.size() > most) {
        lines.resize(most);
        endWithDots(lines.back(), columns);
    }
    return lines;
}
