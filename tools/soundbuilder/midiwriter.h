// Turning a score into the bytes of a standard MIDI file (format 1).
#pragma once

#include <vector>

#include "score.h"

namespace pelno::soundbuilder {

std::vector<unsigned char> midiFile(const Score& score);

}  // namespace pelno::soundbuilder
