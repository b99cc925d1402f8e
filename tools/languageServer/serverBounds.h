// serverBounds.h: the most the language server holds or sends for anything a client
// writes, each far past what an editor asks of it, so that no message, document or
// stage can make the server take more than a small multiple of its own size.
#pragma once

#include <cstddef>

#include "shell/replay/keyScript/keyscript.h"

// The largest document kept: the bound of a key script, a replay and the author's
// page's files and links, so that every tool takes in the same stages.
inline constexpr std::size_t largestDocument = largestKeyScript;

// The longest body read: a document at the bound in its longest escapes (six bytes
// a control byte), and room for the rest of its message.
inline constexpr std::size_t largestBody = 6 * largestDocument + (std::size_t{1} << 20);

// The deepest nesting of a message: a protocol message is at most seven deep, and
// nothing sent to the server is read by recursing further than this.
inline constexpr std::size_t deepestMessage = 64;

// The most JSON values (keys and strings count) of one message: a change list of a
// hundred thousand ranges, each with its rangeLength, has 1.9 million. nlohmann holds
// a value in up to a hundred bytes, so a message's tree stays under 250 MB.
inline constexpr std::size_t mostValues = std::size_t{1} << 21;

// The most documents open at once.
inline constexpr std::size_t mostOpenDocuments = 1000;

// The most playtests run at once, each on half the machine's cores: the saves beyond
// them wait their turn.
inline constexpr std::size_t mostPlaytestsAtOnce = 2;

// The most findings published for a document (one more says how many were left out);
// the same bound holds the quick fixes of one request.
inline constexpr std::size_t mostPublished = 1000;
