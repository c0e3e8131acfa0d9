// What each symbol pays: the indexes at which a reel counts as showing it, and its paying patterns.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "reels/symbol.h"

namespace pelno {

// Indexes of the evaluation run from -2 (line Three at stop 0) to 37 (line One at stop 37).
inline constexpr int kLowestIndex = -2;
inline constexpr int kHighestIndex = 37;

// Reel 4's two special tiles, the same for every symbol.
inline constexpr int kWildIndex = 25;
inline constexpr int kDoubleIndex = 4;

// A match pattern as four bits, reel 1 the highest: "1110" is 0b1110.
using MatchPattern = unsigned;
inline constexpr MatchPattern kThreeOfAKind = 0b1110;
inline constexpr MatchPattern kFourOfAKind = 0b1111;

struct PatternPay {
    const char* pattern;  // four characters "0" or "1", reel 1 first
    int pay;              // coins per coin on the line
};

struct SymbolPays {
    std::uint64_t reels1to3 = 0;         // bit (i + 2) set when index i shows the symbol on reels 1 to 3
    std::uint64_t reel4 = 0;             // the same for reel 4, the Wild included
    std::array<std::int16_t, 16> pay{};  // by match pattern; 0 for a pattern the symbol does not pay
};

namespace detail {

constexpr std::uint64_t indexBits(std::initializer_list<int> indexes) {
    std::uint64_t bits = 0;
    for (int i : indexes) {
        if (i < kLowestIndex || i > kHighestIndex) throw "index outside -2 to 37";
        bits |= std::uint64_t{1} << (i - kLowestIndex);
    }
    return bits;
}

constexpr MatchPattern patternBits(const char* text) {
    MatchPattern bits = 0;
    for (int i = 0; i < 4; ++i) {
        if (text[i] != '0' && text[i] != '1') throw "a pattern has four characters 0 or 1";
        bits = (bits << 1) | (text[i] == '1' ? 1u : 0u);
    }
    if (text[4] != '\0') throw "a pattern has four characters 0 or 1";
    return bits;
}

constexpr SymbolPays symbolPays(std::initializer_list<int> reels1to3, std::initializer_list<int> reel4,
                                std::initializer_list<PatternPay> pays) {
    SymbolPays p;
    p.reels1to3 = indexBits(reels1to3);
    p.reel4 = indexBits(reel4) | indexBits({kWildIndex});
    for (const auto& pp : pays) p.pay[patternBits(pp.pattern)] = static_cast<std::int16_t>(pp.pay);
    return p;
}

}  // namespace detail

// By symbol number.
inline constexpr std::array<SymbolPays, kSymbolCount> kPayTable{
    // Ace
    detail::symbolPays({0, 17, 20, 37}, {0, 17, 20, 37}, {{"1110", 75}, {"1111", 100}}),
    // Bar
    detail::symbolPays({-2, 5, 15, 25, 35}, {-2, 5, 15, 35},
                       {{"1100", 2}, {"1101", 2}, {"1110", 20}, {"1111", 50}}),
    // Cherry
    detail::symbolPays(
        {7, 12, 22, 27, 31}, {7, 12, 22, 27, 31},
        {{"1000", 2}, {"1010", 2}, {"1001", 2}, {"1100", 6}, {"1101", 6}, {"1110", 10}, {"1111", 25}}),
    // Cross
    detail::symbolPays({32}, {32}, {{"1100", 6}, {"1101", 6}, {"1110", 10}, {"1111", 25}}),
    // Dollar: the Double's index 4 is a Dollar on reels 1 to 3 only
    detail::symbolPays({4, 6, 10, 24}, {6, 10, 24}, {{"1110", 75}, {"1111", 100}}),
    // Grape
    detail::symbolPays({1, 11, 21, 30, 33}, {1, 11, 21, 30, 33}, {{"1110", 30}, {"1111", 80}}),
    // Jackpot
    detail::symbolPays({-1, 28, 36}, {-1, 28, 36}, {{"1110", 200}, {"1111", 500}}),
    // King
    detail::symbolPays({9, 14, 18, 19, 34}, {9, 14, 18, 19, 34}, {{"1110", 75}, {"1111", 100}}),
    // Light
    detail::symbolPays({2, 13, 26}, {2, 13, 26}, {{"1110", 200}, {"1111", 300}}),
    // Queen
    detail::symbolPays({3, 8, 16, 23, 29}, {3, 8, 16, 23, 29}, {{"1110", 75}, {"1111", 100}}),
};

constexpr const SymbolPays& paysOf(Symbol symbol) {
    return kPayTable[symbolNumber(symbol)];
}

// Whether a reel at this index counts as showing the symbol; reel 4 counts the Wild for every symbol.
constexpr bool countsAs(Symbol symbol, int reel, int index) {
    const unsigned bit = static_cast<unsigned>(index - kLowestIndex);
    if (bit > static_cast<unsigned>(kHighestIndex - kLowestIndex)) return false;
    const auto& p = paysOf(symbol);
    return ((reel == 4 ? p.reel4 : p.reels1to3) >> bit) & 1u;
}

// Quota entries a won line lowers: "1110" entry 2s, "1111" entry 2s + 1.
constexpr int threeOfAKindQuota(Symbol symbol) {
    return 2 * symbolNumber(symbol);
}
constexpr int fourOfAKindQuota(Symbol symbol) {
    return 2 * symbolNumber(symbol) + 1;
}

}  // namespace pelno
