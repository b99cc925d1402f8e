// recordsView.cpp: the title's bests and the death screen's lines.
#include "recordsView.h"

#include <algorithm>
#include <cmath>

#include "../../headers/draw.h"
#include "../author/statusLines.h"
#include "../run/moment.h"
#include "figureWords.h"
#include "playedTry.h"
#include "recordKeeping.h"
#include "stageFormat/utf8.h"

namespace {

bool titleFrame = false;
bool deathFrame = false;

// The game's font is monospaced: at the title's size each glyph, with its spacing,
// takes at most the playfield's width over the status line's columns.
constexpr float glyphWidth = static_cast<float>(fieldWidth) / statusColumns;
const std::string bestWord = "best ";

// A column two glyphs past the longest name, as far right as a best of nine digits fits.
float bestColumn()
{
    std::size_t longest = 0;
    for (const std::string &name : game.stages) longest = std::max(longest, utf8Characters(name));
    float rightmost = static_cast<float>(fieldWidth) - 10 - glyphWidth * static_cast<float>(bestWord.size() + 9);
    return std::round(std::min(10 + glyphWidth * static_cast<float>(longest + 2), rightmost));
}

// Each row as the title draws it (titleScreen.cpp): from 130, 20 apart, in its colour.
void drawTitleBests()
{
    float column = bestColumn();
    for (std::size_t i = 0; i < game.stages.size(); ++i) {
        bestScore best = shownBest({game.stages[i], 0, 0});
        if (!best.known || !best.score) continue;
        Color color = static_cast<int>(i) == game.titleScroll ? RED : RAYWHITE;
        drawText(bestWord + paddedScore(*best.score), column, static_cast<float>(130 + 20 * i), 15, color);
    }
}

std::string bestLabel(const recordKind &kind)
{
    return kind.wholeStage() ? "best: " : "best from " + preciseClockText(kind.fromFrame) + ": ";
}

// Under the game's "score:" line (at 60): the best, a new best, then the figures, each
// at a place of its own so that none moves when another comes.
void drawDeathLines()
{
    const std::optional<endedTry> &run = lastEndedTry();
    if (!run) return;
    bestScore best = shownBest(run->kind);
    const std::string *sha = recordsStageSha(run->kind.stage);
    bool counts = run->kept && sha != nullptr && *sha == run->stageSha;
    if (best.known && best.score) drawText(bestLabel(run->kind) + paddedScore(*best.score), 10, 85, 15, YELLOW);
    if (best.known && counts && (!best.score || run->score > *best.score)) drawText("a new best!", 10, 105, 15, ORANGE);
    float y = 140;
    for (const std::string &line : figureLines(run->figures)) {
        drawText(line, 10, y, 20, RAYWHITE);
        y += 26;
    }
}

} // namespace

void recordsFrameStarts()
{
    titleFrame = game.titleScreen;
    deathFrame = !game.titleScreen && game.dead;
}

void drawRecords()
{
    if (!recordsOn()) return;
    if (titleFrame) drawTitleBests();
    if (deathFrame) drawDeathLines();
}
