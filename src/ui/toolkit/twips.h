// Twips, the unit of every position and size in window code, and their conversion to pixels.
#pragma once

#include <cmath>

namespace pelno {

inline constexpr int kTwipsPerPixel = 15;

// The nearest pixel; a half pixel goes away from zero.
inline int toPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline constexpr int toTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace pelno
