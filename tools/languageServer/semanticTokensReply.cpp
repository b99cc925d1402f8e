// semanticTokensReply.cpp: each line marked as the game reads it, from the checker's
// verdict of the line and the game's reader of its fields: the type of a spawn line
// and each number it reads, a wait's word and length, comments, and the text the game
// ignores (a number's tail, fields past the sixth, a line that spawns or waits nothing);
// of the whole text, or of the lines of a range, read alone.
#include <algorithm>

#include "../../stageFormat/stageLine.h"
#include "stageFeatures.h"

namespace {

enum tokenType { typeToken, numberToken, keywordToken, commentToken, ignoredToken };
constexpr int driftingModifier = 1;

struct token {
    std::size_t start, length;
    int type, modifiers = 0;
};

void add(std::vector<token> &out, std::size_t start, std::size_t end, int type, int modifiers = 0)
{
    if (end > start) out.push_back({start, end - start, type, modifiers});
}

void waitTokens(std::string_view line, std::vector<token> &out)
{
    waitReading wait = readWaitLine(line);
    add(out, 0, wait.offset, keywordToken);
    add(out, wait.offset, wait.offset + wait.used, numberToken);
    add(out, wait.offset + wait.used, line.size(), ignoredToken);
}

void spawnTokens(std::string_view line, const lineVerdict &verdict, std::vector<token> &out)
{
    spawnReading spawn = readSpawnLine(line);
    const spawnField &type = spawn.fields[fieldType];
    bool drifting = verdict.kind == lineVerdict::spawnsEnemy && !isKnownType(verdict.type);
    add(out, type.offset, type.offset + type.text.size(), typeToken, drifting ? driftingModifier : 0);
    for (int i = fieldX; i < spawn.written; ++i) {
        const spawnField &field = spawn.fields[i];
        add(out, field.offset, field.offset + field.used, numberToken);
        add(out, field.offset + field.used, field.offset + field.text.size(), ignoredToken);
    }
    if (spawn.hasRest) add(out, spawn.restOffset, line.size(), ignoredToken);
}

std::vector<token> lineTokens(std::string_view line, std::size_t number)
{
    std::vector<diagnostic> ignored;
    lineVerdict verdict = checkLine(line, number, ignored);
    std::vector<token> out;
    if (verdict.kind == lineVerdict::skipped)
        add(out, 0, line.size(), commentToken);
    else if (verdict.kind == lineVerdict::waits)
        waitTokens(line, out);
    else if (verdict.kind == lineVerdict::spawnsEnemy || verdict.kind == lineVerdict::spawnsBullet)
        spawnTokens(line, verdict, out);
    else
        add(out, 0, line.size(), ignoredToken);
    return out;
}

// The result's text, token by token: each as the protocol's five numbers relative to
// the one before, split where the editor ends a line inside it (at a lone CR); only
// the pieces on the lines shown.
class tokenWriter {
public:
    tokenWriter(const lineIndex &lines, positionEncoding encoding, protocolLines shown)
        : lines(lines), encoding(encoding), shown(shown)
    {
    }

    void add(std::size_t start, std::size_t end, const token &one)
    {
        while (start < end) {
            textPlace at = lines.placeOf(start, encoding);
            std::string_view line = lines.line(at.line);
            std::size_t lineStart = lines.lineStart(at.line);
            std::size_t pieceEnd = std::min(end, lineStart + line.size());
            std::size_t length = charactersOfBytes(line, pieceEnd - lineStart, encoding) - at.character;
            if (length > 0 && shown.holds(at.line)) write(at, length, one);
            start = std::max(pieceEnd, start) + 1; // past the lone CR, to the next line's start
        }
    }

    std::string finish()
    {
        text += "]}";
        return std::move(text);
    }

private:
    void write(textPlace at, std::size_t length, const token &one)
    {
        std::size_t deltaStart = at.line == previous.line ? at.character - previous.character : at.character;
        for (std::size_t number : {at.line - previous.line, deltaStart, length, static_cast<std::size_t>(one.type),
                                   static_cast<std::size_t>(one.modifiers)}) {
            if (text.back() != '[') text += ',';
            text += std::to_string(number);
        }
        previous = at;
    }

    const lineIndex &lines;
    positionEncoding encoding;
    protocolLines shown;
    textPlace previous;
    std::string text = "{\"data\":[";
};

} // namespace

nlohmann::json semanticTokensLegend()
{
    return {{"tokenTypes", {"type", "number", "keyword", "comment", "ignored"}}, {"tokenModifiers", {"drifting"}}};
}

std::string semanticTokensText(const stageDocument &document, positionEncoding encoding, protocolLines shown)
{
    const lineIndex &lines = document.lines();
    tokenWriter out(lines, encoding, shown);
    // From the game's line that holds the first line shown, to the last.
    std::size_t gameLine = lines.gameLineOf(std::min(shown.first, lines.count() - 1));
    std::size_t first = lines.firstLineOfGame(gameLine);
    auto joined = std::upper_bound(lines.joinedLines().begin(), lines.joinedLines().end(), first);
    auto lastJoined = lines.joinedLines().end();
    for (; first < lines.count() && first <= shown.last; ++gameLine) {
        // The game's line runs on over the editor's lines that a lone CR starts.
        std::size_t next = first + 1;
        for (; joined != lastJoined && *joined == next; ++joined) ++next;
        std::size_t start = lines.lineStart(first);
        for (const token &one : lineTokens(lines.linesText(first, next - 1), gameLine))
            out.add(start + one.start, start + one.start + one.length, one);
        first = next;
    }
    return out.finish();
}
