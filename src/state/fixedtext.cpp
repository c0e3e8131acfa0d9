#include "state/fixedtext.h"

#include <algorithm>

namespace pelno {

void FixedText::assign(std::string_view text) {
    chars_.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), kLength), chars_.begin());
}

std::string FixedText::trimmed() const {
    std::string s = str();
    const auto end = s.find_last_not_of(std::string_view(" \0", 2));
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace pelno
