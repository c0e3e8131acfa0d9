// The ten symbols, numbered as the quota table and the arranged outcomes number them.
#pragma once

namespace pelno {

enum class Symbol { Ace = 0, Bar, Cherry, Cross, Dollar, Grape, Jackpot, King, Light, Queen };

inline constexpr int kSymbolCount = 10;

constexpr int symbolNumber(Symbol symbol) {
    return static_cast<int>(symbol);
}

}  // namespace pelno
