// replay_fuzzer.cpp: libFuzzer target for the replay reader, header and keys.
//
// An input is a replay file. When it reads, its stage has a name, its frames are
// within the bound and every statement lies inside them; written back, it reads
// again to the same header and the same statements (each key's together, in the
// order the writer puts them), and that writes the same text once more. When it
// does not read, its message is one line naming the file, short, with no control
// byte.
//
// A crash, a sanitizer report or a broken invariant below (abort) is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "invariant.h"
#include "shell/replay/replay.h"

namespace {

constexpr std::size_t largestInput = 1 << 16;
constexpr std::size_t longestMessage = 400;

// The statements as the writer orders them: each key's together, keys in the order
// they first appear.
std::vector<heldKeys> writersOrder(const std::vector<heldKeys> &statements)
{
    std::vector<heldKeys> out;
    std::vector<int> keys;
    for (const heldKeys &s : statements)
        if (std::find(keys.begin(), keys.end(), s.key) == keys.end()) keys.push_back(s.key);
    for (int key : keys)
        for (const heldKeys &s : statements)
            if (s.key == key) out.push_back(s);
    return out;
}

void checkRead(const replay &run)
{
    CHECK(!run.stage.empty());
    CHECK(run.frames >= 0 && run.frames <= mostFrames);
    CHECK(run.score >= 0 && run.fromFrame >= 0);
    for (const heldKeys &s : run.keys) CHECK(s.first >= 0 && s.first <= s.last && s.last < run.frames);
}

void checkWrittenBack(const replay &run)
{
    std::string text = replayText(run);
    replay again;
    std::string error;
    CHECK(readReplay(text, "again.keys", again, error));
    CHECK(again.stage == run.stage && again.stageSha == run.stageSha && again.fromFrame == run.fromFrame);
    CHECK(again.untouchable == run.untouchable && again.score == run.score && again.frames == run.frames);
    CHECK(again.version == run.version);
    CHECK(again.keys == writersOrder(run.keys));
    CHECK(replayText(again) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > largestInput) return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    replay run;
    std::string error;
    if (!readReplay(text, "fuzz.keys", run, error)) {
        fuzz_invariant::checkMessage(error, "fuzz.keys", longestMessage);
        return 0;
    }
    checkRead(run);
    checkWrittenBack(run);
    return 0;
}
