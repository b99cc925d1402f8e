// semanticTokensReply.cpp: each line marked as the game reads it, from the checker's
// verdict of the line and the game's reader of its fields: the type of a spawn line
// and each number it reads, a wait's word and length, comments, and the text the game
// ignores (a number's tail, fields past the sixth, a line that spawns or waits nothing).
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

} // namespace

nlohmann::json semanticTokensLegend()
{
    return {{"tokenTypes", {"type", "number", "keyword", "comment", "ignored"}}, {"tokenModifiers", {"drifting"}}};
}

nlohmann::json semanticTokensReply(const stageDocument &document, positionEncoding encoding)
{
    lineIndex lines(document.text);
    std::vector<std::size_t> data;
    std::size_t previousLine = 0, previousStart = 0;
    for (std::size_t number = 0; number < lines.count(); ++number) {
        std::string_view line = lines.line(number);
        for (const token &one : lineTokens(line, number + 1)) {
            std::size_t start = charactersOfBytes(line, one.start, encoding);
            std::size_t length = charactersOfBytes(line, one.start + one.length, encoding) - start;
            data.insert(data.end(),
                        {number - previousLine, number == previousLine ? start - previousStart : start, length,
                         static_cast<std::size_t>(one.type), static_cast<std::size_t>(one.modifiers)});
            previousLine = number;
            previousStart = start;
        }
    }
    return {{"data", data}};
}
