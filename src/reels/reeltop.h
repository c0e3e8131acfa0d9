// The Top in twips of a reel strip resting at each stop; measured positions, not a formula.
#pragma once

#include <array>
#include <cstdint>

#include "state/gamestate.h"

namespace pelno {

inline constexpr std::array<std::int32_t, kStopCount> kReelTop{
    -42750, -41520, -40380, -39225, -38070, -36900, -35685, -34425, -33345, -32145, -30915, -29730, -28410,
    -27240, -26040, -24930, -23745, -22605, -21345, -20145, -18960, -17760, -16560, -15360, -14160, -13080,
    -11880, -10560, -9480,  -8280,  -7080,  -6000,  -4680,  -3420,  -2340,  -1080,  60,     1260,
};

// A stop that may index ReelTop. A machine file changed outside the game can hold any 16-bit value.
constexpr bool validStop(int stop) {
    return stop >= 0 && stop < kStopCount;
}

// The greatest and the smallest Top a turning strip passes through; both show the same tiles.
inline constexpr std::int32_t kReelTopLowest = kReelTop[kStopCount - 1];
inline constexpr std::int32_t kReelTopHighest = kReelTop[0];

}  // namespace pelno
