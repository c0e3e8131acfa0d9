// Finds, with the machine's own evaluation, drawn stops whose trial win meets a test.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "payout/countinglamps.h"
#include "payout/symbols.h"
#include "state/gamestate.h"

namespace pelno::test {

using Stops = std::array<int, 4>;

inline int trialWin(const Stops& stops, int bet) {
    GameState state;
    for (int r = 1; r <= 4; ++r) state.reelStop(r) = static_cast<std::int16_t>(stops[r - 1]);
    state.CurrentBet = bet;
    CountingLamps lamps;
    evaluateAll(state, lamps);
    return state.SpinWin;
}

// Only stops a draw can give: reel 1 never on 7, 12, 25 or 27.
inline std::optional<Stops> findDrawnStops(int bet, const std::function<bool(int)>& winFits) {
    GameState state;
    state.CurrentBet = bet;
    CountingLamps lamps;
    for (int a = 0; a < 38; ++a) {
        if (a == 7 || a == 12 || a == 25 || a == 27) continue;
        for (int b = 0; b < 38; ++b)
            for (int c = 0; c < 38; ++c)
                for (int d = 0; d < 38; ++d) {
                    state.ReelStop1 = static_cast<std::int16_t>(a);
                    state.ReelStop2 = static_cast<std::int16_t>(b);
                    state.ReelStop3 = static_cast<std::int16_t>(c);
                    state.ReelStop4 = static_cast<std::int16_t>(d);
                    state.SpinWin = 0;
                    evaluateAll(state, lamps);
                    if (winFits(state.SpinWin)) return Stops{a, b, c, d};
                }
    }
    return std::nullopt;
}

}  // namespace pelno::test
