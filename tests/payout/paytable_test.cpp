#include "payout/paytable.h"

#include <gtest/gtest.h>

#include "reels/reelmodel.h"

namespace pelno {
namespace {

constexpr std::array<Symbol, kSymbolCount> kAllSymbols{
    Symbol::Ace,   Symbol::Bar,     Symbol::Cherry, Symbol::Cross, Symbol::Dollar,
    Symbol::Grape, Symbol::Jackpot, Symbol::King,   Symbol::Light, Symbol::Queen};

// Reels 1 to 3 count a symbol exactly where strip A shows it; reel 4 does the same except at the
// Double (no symbol) and the Wild (every symbol), even where strip B's picture differs.
TEST(PayTable, StopListsFollowStripA) {
    for (Symbol symbol : kAllSymbols) {
        for (int index = kLowestIndex; index <= kHighestIndex; ++index) {
            const bool onStripA = kStripA[tileOfIndex(index)].shows(symbol);
            for (int reel = 1; reel <= 3; ++reel)
                EXPECT_EQ(countsAs(symbol, reel, index), onStripA) << symbolNumber(symbol) << " at " << index;
            const bool onReel4 = index == kWildIndex || (index != kDoubleIndex && onStripA);
            EXPECT_EQ(countsAs(symbol, 4, index), onReel4) << symbolNumber(symbol) << " at " << index;
        }
    }
}

TEST(PayTable, IndexesOutsideTheViewShowNothing) {
    for (Symbol symbol : kAllSymbols)
        for (int index : {-3, 38, 100, -100}) {
            EXPECT_FALSE(countsAs(symbol, 1, index));
            EXPECT_FALSE(countsAs(symbol, 4, index));
        }
}

struct PayRow {
    Symbol symbol;
    std::array<int, 7> pays;  // "1000", "1010", "1001", "1100", "1101", "1110", "1111"
};

TEST(PayTable, PaysOnlyTheListedPatterns) {
    const PayRow rows[] = {
        {Symbol::Ace, {0, 0, 0, 0, 0, 75, 100}},      {Symbol::Bar, {0, 0, 0, 2, 2, 20, 50}},
        {Symbol::Cherry, {2, 2, 2, 6, 6, 10, 25}},    {Symbol::Cross, {0, 0, 0, 6, 6, 10, 25}},
        {Symbol::Dollar, {0, 0, 0, 0, 0, 75, 100}},   {Symbol::Grape, {0, 0, 0, 0, 0, 30, 80}},
        {Symbol::Jackpot, {0, 0, 0, 0, 0, 200, 500}}, {Symbol::King, {0, 0, 0, 0, 0, 75, 100}},
        {Symbol::Light, {0, 0, 0, 0, 0, 200, 300}},   {Symbol::Queen, {0, 0, 0, 0, 0, 75, 100}},
    };
    const MatchPattern patterns[] = {0b1000, 0b1010, 0b1001, 0b1100, 0b1101, 0b1110, 0b1111};
    for (const auto& row : rows) {
        const auto& pay = paysOf(row.symbol).pay;
        std::array<std::int16_t, 16> expected{};
        for (int i = 0; i < 7; ++i) expected[patterns[i]] = static_cast<std::int16_t>(row.pays[i]);
        EXPECT_EQ(pay, expected) << symbolNumber(row.symbol);
    }
}

TEST(PayTable, QuotaEntriesOfEachSymbol) {
    EXPECT_EQ(threeOfAKindQuota(Symbol::Ace), 0);
    EXPECT_EQ(fourOfAKindQuota(Symbol::Ace), 1);
    EXPECT_EQ(threeOfAKindQuota(Symbol::Queen), 18);
    EXPECT_EQ(fourOfAKindQuota(Symbol::Queen), 19);
}

}  // namespace
}  // namespace pelno
