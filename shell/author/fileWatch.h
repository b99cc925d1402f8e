// fileWatch.h: noticing that a file has been saved, the same way on every platform.
// A look compares the file's size, its time and its identity with the last ones seen,
// and never reads it; a change counts once the file has stood unchanged for one more
// look, so that an editor's save that leaves no file or half a file for a moment is
// not taken for the new text.
#pragma once

#include <cstdint>
#include <filesystem>

// What a look at a file sees without reading it.
struct fileSignature {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t time = 0;    // last write, in the file system's own ticks
    std::uint64_t device = 0; // with `node`: which file this is (a rename over it is another)
    std::uint64_t node = 0;

    friend bool operator==(const fileSignature &, const fileSignature &) = default;
};

fileSignature signatureOf(const std::filesystem::path &path);

class fileWatch {
public:
    enum class news { none, changed, gone };

    fileWatch() = default;
    // Watches `path` as it is now: its text at this moment is the one in play.
    explicit fileWatch(std::filesystem::path path);

    // One look. `changed` once a new signature has been seen twice running; `gone`
    // once the file has been missing at two looks running (and again only after it
    // came back).
    news look();

    // The file as it is now is the one in play (a save the caller made itself).
    void takeAsSeen();

    const std::filesystem::path &path() const { return watched; }

private:
    std::filesystem::path watched;
    fileSignature seen;    // the text in play
    fileSignature pending; // a different one, seen at the last look
    bool waiting = false;
    bool goneTold = false;
};
