// pointedLine.cpp: finding the line of a thing on the playfield. The moves are
// replayed in single precision, one frame at a time, as the game adds them, so that a
// thing's place is matched exactly and not nearly.
#include "pointedLine.h"

#include <fstream>
#include <vector>

#include "../../headers/draw.h"
#include "../../headers/rules.h"
#include "../../stageFormat/stageCheck.h"
#include "../../stageFormat/stageLine.h"
#include "../present/present.h"
#include "../run/practice.h"
#include "../run/stageFile.h"
#include "../seam/seam.h"
#include "fileWatch.h"
#include "followedFile.h"

namespace fs = std::filesystem;

namespace {

struct spawnRow {
    std::size_t line;
    long long frame; // the frame of play in which it is read, from 1
    lineVerdict verdict;
    std::string text;
};

// The spawning lines of the file, read again only when the file is another.
const std::vector<spawnRow> &spawnRows(const fs::path &file)
{
    static fs::path cachedFile;
    static fileSignature cachedSignature;
    static std::vector<spawnRow> rows;
    fileSignature now = signatureOf(file);
    if (file == cachedFile && now == cachedSignature) return rows;
    cachedFile = file;
    cachedSignature = now;
    rows.clear();
    checkStageFile(file, {}, [](const timelineRow &row) {
        auto kind = row.verdict.kind;
        if (kind == lineVerdict::spawnsEnemy || kind == lineVerdict::spawnsBullet)
            rows.push_back({row.line, row.firstFrame + 1, row.verdict, ""}); // in game.frame's count, from 1
    });
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::size_t next = 0;
    for (std::size_t number = 1; next < rows.size() && nextStageLine(in, text); ++number)
        if (rows[next].line == number) rows[next++].text = text;
    return rows;
}

// Where a thing starting at (x, y) stands after `moves` frames of (mx, my).
Vector2 after(float x, float y, float mx, float my, long long moves)
{
    for (long long i = 0; i < moves; ++i) {
        y += my;
        x += mx;
    }
    return {x, y};
}

pointedThing found(const spawnRow &row, bool shot) { return {row.line, row.text, shot}; }

// An enemy moves once in every frame from the one that read its line, that one too.
Vector2 enemyAt(const spawnRow &row, long long frame)
{
    const lineVerdict &v = row.verdict;
    return after(v.x, v.y, v.momentumX, v.momentumY, frame - row.frame + 1);
}

bool isEnemyRow(const spawnRow &row, const std::string &type, int size, float mx, float my)
{
    const lineVerdict &v = row.verdict;
    return v.kind == lineVerdict::spawnsEnemy && v.type == type && v.size == size && v.momentumX == mx &&
           v.momentumY == my;
}

// A shot of lifetime t was fired t - 1 frames ago, from where its enemy stood then.
pointedThing lineOfShot(const std::vector<spawnRow> &rows, const bullet &b, int frame)
{
    long long fired = frame - b.lifetime + 1;
    for (const spawnRow &row : rows) {
        const lineVerdict &v = row.verdict;
        if (v.kind != lineVerdict::spawnsEnemy || row.frame > fired) continue;
        if (!firesAtShip(v.type)) continue;
        Vector2 from = enemyAt(row, fired);
        Vector2 now = after(from.x, from.y, b.momentumX, b.momentumY, b.lifetime);
        if (now.x == b.posX && now.y == b.posY) return found(row, true);
    }
    return {};
}

} // namespace

pointedThing lineOfEnemy(const fs::path &file, const enemy &e, int frame)
{
    for (const spawnRow &row : spawnRows(file)) {
        if (row.frame > frame || !isEnemyRow(row, e.enemyType, e.radius, e.momentumX, e.momentumY)) continue;
        Vector2 at = enemyAt(row, frame);
        if (at.x == e.posX && at.y == e.posY) return found(row, false);
    }
    return {};
}

// A stage's bullet does one point of harm and a shot none; each counts its frames.
pointedThing lineOfBullet(const fs::path &file, const bullet &b, int frame)
{
    const std::vector<spawnRow> &rows = spawnRows(file);
    if (b.playerBullet) return {};
    if (b.damage == 0) return lineOfShot(rows, b, frame);
    long long read = frame - b.lifetime + 1;
    for (const spawnRow &row : rows) {
        const lineVerdict &v = row.verdict;
        if (v.kind != lineVerdict::spawnsBullet || row.frame != read || v.momentumX != b.momentumX ||
            v.momentumY != b.momentumY || static_cast<float>(v.size) != b.sizeX)
            continue;
        Vector2 at = after(v.x, v.y, v.momentumX, v.momentumY, b.lifetime);
        if (at.x == b.posX && at.y == b.posY) return found(row, false);
    }
    return {};
}

namespace {

fs::path playedFile()
{
    const startPoint *start = currentStart();
    if (start == nullptr) return {};
    return playedStageFile(start->stage, start->file);
}

bool under(const box &b, float x, float y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }

// The game draws an enemy's picture centred on its position, as wide as its box,
// which reaches down and right from there: the pointer names it over either.
bool overEnemy(const enemy &e, float x, float y)
{
    float half = static_cast<float>(e.radius) / 2;
    return under(enemyBox(e), x, y) || under({e.posX - half, e.posX + half, e.posY - half, e.posY + half}, x, y);
}

std::string described(const pointedThing &thing)
{
    if (thing.line == 0) return "";
    return "line " + std::to_string(thing.line) + ": " + (thing.shot ? "a shot of " : "") + thing.text;
}

} // namespace

namespace {

std::string lineUnder(const fs::path &file, float x, float y)
{
    for (const bullet &b : game.bullets)
        if (!b.playerBullet && under(bulletBox(b), x, y)) return described(lineOfBullet(file, b, game.frame));
    for (const enemy &e : game.enemies)
        if (overEnemy(e, x, y)) return described(lineOfEnemy(file, e, game.frame));
    return "";
}

} // namespace

// Worked out once for a frame and a place of the pointer: a paused picture or a still
// pointer costs nothing more.
std::string pointedLineText()
{
    static struct {
        long long frame = -1;
        std::size_t things = 0;
        float x = -1, y = -1;
        fs::path file;
        std::string text;
    } last;
    float x = 0, y = 0;
    if (!presentPointer(x, y)) return "";
    fs::path file = playedFile();
    if (file.empty()) return "";
    std::size_t things = game.bullets.size() + game.enemies.size();
    if (last.frame == game.frame && last.things == things && last.x == x && last.y == y && last.file == file)
        return last.text;
    last = {game.frame, things, x, y, file, lineUnder(file, x, y)};
    return last.text;
}

void drawAuthorStrips()
{
    float top = static_cast<float>(seam::playfieldHeight() - 64);
    std::string pointed = pointedLineText();
    if (!pointed.empty()) {
        DrawRectangle(0, static_cast<int>(top), seam::playfieldWidth(), 20, Color{0, 0, 0, 190});
        drawText(pointed.size() > 90 ? pointed.substr(0, 87) + "..." : pointed, 6, top + 2, 15, RAYWHITE);
        top -= 20;
    }
    drawFollowNote(top);
}
