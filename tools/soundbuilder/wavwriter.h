// Writing mono samples as a 16-bit PCM wave file.
#pragma once

#include <string>
#include <vector>

namespace pelno::soundbuilder {

// Samples in [-1, 1]; false when the file cannot be written.
bool writeWave(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace pelno::soundbuilder
