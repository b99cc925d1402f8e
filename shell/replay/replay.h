// replay.h: a run kept as a key script. The header of comment lines says which stage
// it was played on (with the SHA-256 of the stage file's bytes), from which moment,
// with what grace after it, whether the ship was untouchable, and what it reached; the statements are the keys
// the game saw in each of its frames, so that `vornak-headless --stage NAME --keys
// FILE` plays it again.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "keyScript/keyscript.h"

struct replay {
    std::string stage;
    std::string stageSha; // empty when the stage file could not be read
    int fromFrame = 0;
    int grace = 0;            // frames the ship could not be hit after the start (a practice start's grace)
    bool untouchable = false; // no bullet ended the run (the headless runner's --untouchable)
    int score = 0;
    int frames = 0;             // the frames the run lasted
    std::vector<heldKeys> keys; // the game's keys over them, as key script statements
    std::string version;
};

std::string replayText(const replay &run);

// False, with "FILE:LINE: what" or "FILE: what" in `error`, for text that is not a
// replay. Its statements are kept to its frames.
bool readReplay(const std::string &text, const std::string &fileName, replay &out, std::string &error);

// The same for its header alone: its keys are left unread (and unchecked).
bool readReplayHeader(const std::string &text, const std::string &fileName, replay &out, std::string &error);

// A stage name as the header writes it and messages show it: quoted, with escapes.
std::string quotedStageName(const std::string &name);

// The SHA-256 of any file as it is now; empty when it cannot be read.
std::string fileSha(const std::filesystem::path &path);

// The file name a player reads: the stage, the date and time, and the score.
std::string replayFileName(const replay &run, const std::string &dateAndTime);
