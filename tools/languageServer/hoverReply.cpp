// hoverReply.cpp: what the game makes of the line under the cursor, in the checker's
// words: what it spawns or waits, where, how big, how it moves, whether it fires,
// and in which frame it is read.
#include "../../headers/rules.h"
#include "../../stageFormat/shortestFloat.h"
#include "protocolValues.h"
#include "stageFeatures.h"

namespace {

std::string skippedText(std::string_view line)
{
    return line.empty() ? "An empty line: the game skips it, and it takes no time."
                        : "A comment: the game skips it, and it takes no time.";
}

std::string pair(float a, float b) { return '(' + shortestFloat(a) + ", " + shortestFloat(b) + ')'; }

// Size, momentum and fire of what a spawn line makes.
std::string spawnText(const lineVerdict &verdict)
{
    std::string text = " Size " + std::to_string(verdict.size) + ", momentum " +
                       pair(verdict.momentumX, verdict.momentumY) + ": it moves " + shortestFloat(verdict.momentumX) +
                       " pixels right and " + shortestFloat(verdict.momentumY) + " pixels down every frame.";
    if (verdict.kind == lineVerdict::spawnsEnemy)
        text += firesAtShip(verdict.type) ? " It fires at the ship." : " It never fires.";
    return text;
}

std::string timeText(const stageDocument &document, std::size_t number)
{
    std::size_t at = document.timedFrom(number);
    if (at == document.timed.size() || document.timed[at].line != number) return "\nIt takes no time.";
    const timedLine &row = document.timed[at];
    return "\nRead in " + framesOfLine(row) + ", " + unitsOfLine(row) + " (frames count from 0, the stage's first).";
}

// What a lone CR does to the line, when the game reads more than one of the editor's as it.
std::string joinedText(const lineIndex &lines, std::size_t number)
{
    if (lines.firstLineOfGame(number) + 1 == lines.firstLineOfGame(number + 1)) return "";
    return "\nThe game reads " + editorLinesOfGame(lines, number) +
           ": a carriage return without a line feed ends a line for the editor, not for the game.";
}

std::string hoverText(const stageDocument &document, std::string_view line, std::size_t number)
{
    std::vector<diagnostic> ignored;
    lineVerdict verdict = checkLine(line, number, ignored);
    if (verdict.kind == lineVerdict::skipped) return skippedText(line);
    std::string text = verdictText(verdict);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += '.';
    if (verdict.kind == lineVerdict::spawnsEnemy || verdict.kind == lineVerdict::spawnsBullet)
        text += spawnText(verdict);
    return text + timeText(document, number);
}

} // namespace

nlohmann::json hoverReply(const stageDocument &document, const nlohmann::json &params, positionEncoding encoding)
{
    std::size_t number = placeAt(params, "position").line;
    const lineIndex &lines = document.lines();
    if (number >= lines.count()) return nullptr;
    std::size_t gameLine = lines.gameLineOf(number);
    std::string text = hoverText(document, lines.gameLine(gameLine), gameLine) + joinedText(lines, gameLine);
    std::string_view line = lines.line(number);
    return {{"contents", {{"kind", "plaintext"}, {"value", text}}},
            {"range", protocolRange(number, line, 0, line.size(), encoding)}};
}
