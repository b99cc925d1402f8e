// recordsView.cpp: the title's bests and the death screen's lines.
#include "recordsView.h"

#include <algorithm>
#include <cmath>

#include "../../headers/draw.h"
#include "../author/statusLines.h"
#include "../present/fitScale.h"
#include "../present/present.h"
#include "../present/textWidth.h"
#include "../run/moment.h"
#include "figureWords.h"
#include "playedTry.h"
#include "recordKeeping.h"

namespace {

bool titleFrame = false;
bool deathFrame = false;

// The game's texts start 10 from the left edge; the records keep as far from the right.
constexpr float margin = 10;
constexpr float roomAcross = static_cast<float>(fieldWidth) - 2 * margin;

// The title's rows (titleScreen.cpp): from 130, 20 apart, at 15.
constexpr float firstRow = 130, rowHeight = 20, nameSize = 15;

// The game's font is monospaced: at the title's size each glyph, with its spacing,
// takes at most the playfield's width over the status line's columns.
constexpr float glyphWidth = static_cast<float>(fieldWidth) / statusColumns;
const std::string bestWord = "best ";

// SIZE, or as much larger as a window that shows the playfield small needs for the
// text to be smallestShownSize on screen, in whole pixels; never past LARGEST, the room
// the text has.
float readableSize(float size, float largest)
{
    float scale = fitScale(static_cast<float>(presentWindowWidth()), static_cast<float>(presentWindowHeight()),
                           fieldWidth, fieldHeight);
    return std::max(size, std::min(std::ceil(smallestShownSize / scale), std::floor(largest)));
}

// A column two glyphs past the longest name, as far right as the widest best fits.
float bestColumn(float widest)
{
    std::size_t longest = 0;
    for (const std::string &name : game.stages) longest = std::max(longest, glyphCount(name));
    float rightmost = static_cast<float>(fieldWidth) - margin - widest;
    return std::round(std::min(margin + glyphWidth * static_cast<float>(longest + 2), rightmost));
}

// Each best in its stage's row and colour, at most a row high; none where the row's
// name leaves it no room, or where the row is past the bottom.
void drawTitleBests()
{
    std::vector<std::string> shown(game.stages.size());
    float size = readableSize(nameSize, rowHeight), widest = 0;
    for (std::size_t i = 0; i < game.stages.size(); ++i) {
        bestScore best = shownBest({game.stages[i], 0, 0});
        if (!best.known || !best.score) continue;
        shown[i] = bestWord + paddedScore(*best.score);
        widest = std::max(widest, textWidth(shown[i], size));
    }
    float column = bestColumn(widest);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        float y = firstRow + rowHeight * static_cast<float>(i);
        bool room = margin + textWidth(game.stages[i], nameSize) + glyphWidth <= column;
        if (shown[i].empty() || !room || y + size > static_cast<float>(fieldHeight)) continue;
        Color color = static_cast<int>(i) == game.titleScroll ? RED : RAYWHITE;
        drawText(shown[i], column, y, size, color);
    }
}

std::string bestLabel(const recordKind &kind)
{
    return kind.wholeStage() ? "best: " : "best from " + preciseClockText(kind.fromFrame) + ": ";
}

// Under the game's "score:" line (at 60, at 15): the best, then a new best or an
// earlier version's run, then the figures, each at a place of its own so that none moves
// when another comes. The two lines keep room for the longer of the earlier version's
// line and the longest best, from a moment past 100 minutes.
constexpr float firstLine = 85, lineSize = 15, lineGap = 5, figuresGap = 20, figuresTop = 140, figureSize = 20;
const std::size_t lineGlyphs = std::max(glyphCount("best from 100:00.00: 000000000"), glyphCount(earlierVersionText));

// The lines at a size of their own; where a line's text is to be drawn.
struct deathLayout {
    float lineSize, best, second;
    float figureSize, figures, figureStep;
};

deathLayout layDeathLines(const std::vector<std::string> &figures)
{
    deathLayout at;
    at.lineSize = readableSize(lineSize, sizeToFit(lineGlyphs, roomAcross));
    at.best = firstLine;
    at.second = at.best + at.lineSize + lineGap;
    std::size_t widest = 0;
    for (const std::string &line : figures) widest = std::max(widest, glyphCount(line));
    at.figureSize = readableSize(figureSize, sizeToFit(widest, roomAcross));
    at.figures = std::max(figuresTop, at.second + at.lineSize + figuresGap);
    at.figureStep = std::round(at.figureSize * 1.3f);
    return at;
}

void drawDeathLines()
{
    const std::optional<endedTry> &run = lastEndedTry();
    if (!run) return;
    bestScore best = shownBest(run->kind);
    const std::string *sha = recordsStageSha(run->kind.stage);
    bool changed = run->kept && sha != nullptr && *sha != run->stageSha;
    bool counts = run->kept && sha != nullptr && !changed;
    std::vector<std::string> figures = figureLines(run->figures);
    deathLayout at = layDeathLines(figures);
    if (best.known && best.score)
        drawText(bestLabel(run->kind) + paddedScore(*best.score), margin, at.best, at.lineSize, YELLOW);
    if (best.known && counts && (!best.score || run->score > *best.score))
        drawText("a new best!", margin, at.second, at.lineSize, ORANGE);
    if (changed) drawText(earlierVersionText, margin, at.second, at.lineSize, ORANGE);
    float y = at.figures;
    for (const std::string &line : figures) {
        drawText(line, margin, y, at.figureSize, RAYWHITE);
        y += at.figureStep;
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

float smallestReadableScale() { return smallestShownSize / rowHeight; }
