// The quota table's start-of-cycle values and the refill that sets them.
#pragma once

#include <array>
#include <cstdint>

#include "state/gamestate.h"

namespace pelno {

// Entry 2s is the four-of-a-kind outcome of symbol s, entry 2s + 1 the reels-1-to-3 outcome.
inline constexpr std::array<std::int16_t, kQuotaCount> kQuotaStart{1, 1, 1, 2, 3, 4, 2, 1, 1, 1,
                                                                   1, 2, 1, 1, 1, 1, 1, 1, 1, 1};

// Refills Quota for a new machine cycle; touches nothing else.
void Reelone(GameState& state);

}  // namespace pelno
