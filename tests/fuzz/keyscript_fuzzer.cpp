// keyscript_fuzzer.cpp: libFuzzer target for the key script reader and for the
// sweep that answers a script's keys frame by frame.
//
// An input is a key script. When it reads, every statement covers frames that do
// not run backwards with a key the script can write, and the statements written
// back one a line read as the same; the sweep's keys and stick leans are those of a
// plain look at every statement, over the first frames, the frames around where
// statements start and end, and once more after going back. When it does not read,
// its message is one line "fuzz.keys:LINE: ...", short, with no control byte.
//
// A crash, a sanitizer report or a broken invariant below (abort) is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "invariant.h"
#include "raylib.h"
#include "shell/replay/keyScript/keySchedule.h"
#include "shell/replay/keyScript/keyscript.h"

namespace {

constexpr std::size_t largestInput = 1 << 16;
constexpr std::size_t statementsLookedAt = 64; // the frames around these are checked
constexpr std::size_t longestMessage = 400;

std::vector<int> plainKeys(const std::vector<heldKeys> &script, long long frame)
{
    std::vector<int> keys;
    for (const heldKeys &s : script)
        if (s.first <= frame && frame <= s.last) keys.push_back(s.key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

float plainLean(const std::vector<heldKeys> &script, long long frame, int key)
{
    for (const heldKeys &s : script)
        if (s.key == key && s.first <= frame && frame <= s.last) return s.value;
    return 0;
}

void checkStatements(const std::vector<heldKeys> &script)
{
    std::string written;
    for (const heldKeys &s : script) {
        CHECK(s.first >= 0 && s.first <= s.last);
        CHECK(!scriptWord(s).empty());
        written += std::to_string(s.first) + "-" + std::to_string(s.last) + " " + scriptWord(s) + "\n";
    }
    std::vector<heldKeys> again;
    std::string error;
    CHECK(parseKeyScript(written, "again.keys", again, error));
    CHECK(again == script);
}

void checkSweep(const std::vector<heldKeys> &script)
{
    std::vector<long long> frames;
    for (long long f = 0; f < 64; ++f) frames.push_back(f);
    for (std::size_t i = 0; i < script.size() && i < statementsLookedAt; ++i)
        for (long long f : {script[i].first - 1, script[i].first, script[i].last, script[i].last + 1})
            if (f >= 0) frames.push_back(f);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    frames.push_back(frames.front()); // and back to the start

    keySchedule schedule;
    schedule.add(script);
    const int sticks[] = {padStickKey + GAMEPAD_AXIS_LEFT_X, padStickKey + GAMEPAD_AXIS_LEFT_Y};
    for (long long f : frames) {
        CHECK(schedule.keysIn(f) == plainKeys(script, f));
        for (int stick : sticks) CHECK(schedule.leanIn(f, stick) == plainLean(script, f, stick));
    }
    bool pad = std::any_of(script.begin(), script.end(), [](const heldKeys &s) { return s.key >= padButtonKey; });
    CHECK(schedule.namesPad() == pad);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > largestInput) return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<heldKeys> script;
    std::string error;
    if (!parseKeyScript(text, "fuzz.keys", script, error)) {
        fuzz_invariant::checkMessage(error, "fuzz.keys", longestMessage);
        return 0;
    }
    CHECK(error.empty());
    checkStatements(script);
    checkSweep(script);
    return 0;
}
