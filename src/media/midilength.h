// Playing time of a standard MIDI file, read from its tracks and tempo changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelno::sound {

// Milliseconds from the start to the end of the longest track; nothing when the data is no MIDI file,
// with the reason in `why`.
std::optional<int> midiLengthMs(const std::vector<unsigned char>& data, std::string& why);

}  // namespace pelno::sound
