// recordsCache.cpp: the cache's JSON, read and written.
#include "recordsCache.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "figureWords.h"

#ifndef VORNAK_VERSION
// A build that does not define the version writes and accepts "unknown", so its cache is read back
// only by another build that does the same.
#define VORNAK_VERSION "unknown"
#endif

namespace {

// A cache whose format number differs from this one is passed over whole by readRecordsCache.
constexpr int cacheFormat = 1;

// readCheck maps words back by comparing them with this same function, so a word changed here
// changes both sides at once. An unchecked verdict is never written, because checksOf leaves it
// out, and it would not read back.
const char *checkWord(replayCheck check)
{
    switch (check) {
    case replayCheck::reached:
        return "reached";
    case replayCheck::wentItsOwnWay:
        return "went its own way";
    case replayCheck::notTheGamesKeys:
        return "not the game's keys";
    case replayCheck::notAReplay:
        return "not a replay";
    default:
        return "unchecked";
    }
}

// An entry reads only when all four fields are present, score and frames are integers, the figures
// parse, and the word names one of the four verdicts. The caller's cachedCheck starts unchecked,
// so an unknown word leaves it unchecked and the entry is dropped.
bool readCheck(const nlohmann::ordered_json &entry, cachedCheck &out)
{
    auto word = entry.find("check");
    auto score = entry.find("score");
    auto frames = entry.find("frames");
    auto figures = entry.find("figures");
    if (word == entry.end() || !word->is_string() || score == entry.end() || !score->is_number_integer() ||
        frames == entry.end() || !frames->is_number_integer() || figures == entry.end() ||
        !figuresFromJson(*figures, out.reached.figures))
        return false;
    for (replayCheck check :
         {replayCheck::reached, replayCheck::wentItsOwnWay, replayCheck::notTheGamesKeys, replayCheck::notAReplay})
        if (word->get<std::string>() == checkWord(check)) out.check = check;
    out.reached.score = score->get<int>();
    out.reached.frames = frames->get<int>();
    return out.check != replayCheck::unchecked;
}

} // namespace

std::filesystem::path recordsCacheFile() { return std::filesystem::path("replays") / "records-cache.json"; }

std::map<std::string, cachedCheck> readRecordsCache(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Parsing without exceptions turns a missing, empty or damaged file into a discarded value.
    // That value is not an object, so it yields an empty map, just as a stale cache does.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    std::map<std::string, cachedCheck> checks;
    if (!json.is_object() || json.find("format") == json.end() || json["format"] != cacheFormat ||
        json.find("version") == json.end() || json["version"] != VORNAK_VERSION)
        return checks;
    auto entries = json.find("checks");
    if (entries == json.end() || !entries->is_object()) return checks;
    for (const auto &[hash, entry] : entries->items()) {
        cachedCheck check;
        // A damaged entry is dropped on its own; the rest of the file still counts.
        if (entry.is_object() && readCheck(entry, check)) checks[hash] = check;
    }
    return checks;
}

std::map<std::string, cachedCheck> checksOf(const recordBook &book)
{
    std::map<std::string, cachedCheck> checks;
    for (const auto &[hash, replay] : book.replays())
        if (replay.check != replayCheck::unchecked) checks[hash] = {replay.check, replay.reached};
    return checks;
}

bool writeRecordsCache(const std::filesystem::path &file, const std::map<std::string, cachedCheck> &checks)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto &[hash, check] : checks)
        entries[hash] = {{"check", checkWord(check.check)},
                         {"score", check.reached.score},
                         {"frames", check.reached.frames},
                         {"figures", figuresJson(check.reached.figures)}};
    nlohmann::ordered_json json = {{"format", cacheFormat}, {"version", VORNAK_VERSION}, {"checks", entries}};
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 in any string is replaced rather than throwing, so the dump cannot fail on
        // odd bytes.
        out << json.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // A stream that failed to open or to write fails here, before any rename, so the old cache
        // file stays as it was.
        if (!out.flush()) return false;
    }
    // Where a rename does not replace a file (some Windows file systems), the old one goes first.
    std::error_code error, ignored;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(file, ignored);
        std::filesystem::rename(partial, file, error);
    }
    // When both renames fail, the partial file is removed and false is returned; by then the old
    // cache may already be gone.
    if (error) std::filesystem::remove(partial, ignored);
    return !error;
}
