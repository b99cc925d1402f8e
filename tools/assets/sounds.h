// sounds.h - the game's sound effects, synthesised from scratch.
#pragma once

#include <vector>

namespace assets {

// Mono samples in -1..1 at 44100 Hz.
using Samples = std::vector<float>;

Samples ShootSound();  // player's shot: soft, short laser blip
Samples GrazeSound();  // bullet brushing past: tiny bright shimmer
Samples SelectSound(); // menu confirm: two rising notes
Samples DeadSound();   // player destroyed: long falling explosion
Samples DamageSound(); // enemy destroyed: quick pop and crunch

// Peak-normalises to about -3 dBFS and writes a 16-bit mono WAV file.
bool ExportSound(const Samples &samples, const char *fileName);

} // namespace assets
