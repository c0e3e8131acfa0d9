#include "reels/reelmodel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "reels/reeltop.h"

namespace pelno {
namespace {

std::string faceName(const Tile& tile) {
    if (tile.kind == TileKind::Wild) return "Wild";
    if (tile.kind == TileKind::Double) return "Double";
    static const char* const names[] = {"Ace",   "Bar",     "Cherry", "Cross", "Dollar",
                                        "Grape", "Jackpot", "King",   "Light", "Queen"};
    return names[symbolNumber(tile.symbol)];
}

struct StopRow {
    int stop;
    int reelTop;
    std::array<int, 3> tiles;           // lines One, Two, Three; the same on both strips
    std::array<const char*, 3> stripA;  // what reels 1 to 3 show
    std::array<const char*, 3> stripB;  // what reel 4 shows
};

// What each stop shows on each line, and where its strip rests.
const StopRow kStopRows[] = {
    {0, -42750, {0, 1, 2}, {"Ace", "Jackpot", "Bar"}, {"Ace", "Jackpot", "Bar"}},
    {1, -41520, {36, 0, 1}, {"Grape", "Ace", "Jackpot"}, {"Light", "Ace", "Jackpot"}},
    {2, -40380, {35, 36, 0}, {"Light", "Grape", "Ace"}, {"Grape", "Light", "Ace"}},
    {3, -39225, {34, 35, 36}, {"Queen", "Light", "Grape"}, {"Queen", "Grape", "Light"}},
    {4, -38070, {33, 34, 35}, {"Dollar", "Queen", "Light"}, {"Double", "Queen", "Grape"}},
    {5, -36900, {32, 33, 34}, {"Bar", "Dollar", "Queen"}, {"Bar", "Double", "Queen"}},
    {6, -35685, {31, 32, 33}, {"Dollar", "Bar", "Dollar"}, {"Dollar", "Bar", "Double"}},
    {7, -34425, {30, 31, 32}, {"Cherry", "Dollar", "Bar"}, {"Cherry", "Dollar", "Bar"}},
    {8, -33345, {29, 30, 31}, {"Queen", "Cherry", "Dollar"}, {"Queen", "Cherry", "Dollar"}},
    {9, -32145, {28, 29, 30}, {"King", "Queen", "Cherry"}, {"King", "Queen", "Cherry"}},
    {10, -30915, {27, 28, 29}, {"Dollar", "King", "Queen"}, {"Dollar", "King", "Queen"}},
    {11, -29730, {26, 27, 28}, {"Grape", "Dollar", "King"}, {"Grape", "Dollar", "King"}},
    {12, -28410, {25, 26, 27}, {"Cherry", "Grape", "Dollar"}, {"Cherry", "Grape", "Dollar"}},
    {13, -27240, {24, 25, 26}, {"Light", "Cherry", "Grape"}, {"Light", "Cherry", "Grape"}},
    {14, -26040, {23, 24, 25}, {"King", "Light", "Cherry"}, {"King", "Light", "Cherry"}},
    {15, -24930, {22, 23, 24}, {"Bar", "King", "Light"}, {"Bar", "King", "Light"}},
    {16, -23745, {21, 22, 23}, {"Queen", "Bar", "King"}, {"Queen", "Bar", "King"}},
    {17, -22605, {20, 21, 22}, {"Ace", "Queen", "Bar"}, {"Ace", "Queen", "Bar"}},
    {18, -21345, {19, 20, 21}, {"King", "Ace", "Queen"}, {"King", "Ace", "Queen"}},
    {19, -20145, {18, 19, 20}, {"King", "King", "Ace"}, {"King", "King", "Ace"}},
    {20, -18960, {17, 18, 19}, {"Ace", "King", "King"}, {"Ace", "King", "King"}},
    {21, -17760, {16, 17, 18}, {"Grape", "Ace", "King"}, {"Grape", "Ace", "King"}},
    {22, -16560, {15, 16, 17}, {"Cherry", "Grape", "Ace"}, {"Cherry", "Grape", "Ace"}},
    {23, -15360, {14, 15, 16}, {"Queen", "Cherry", "Grape"}, {"Queen", "Cherry", "Grape"}},
    {24, -14160, {13, 14, 15}, {"Dollar", "Queen", "Cherry"}, {"Dollar", "Queen", "Cherry"}},
    {25, -13080, {12, 13, 14}, {"Bar", "Dollar", "Queen"}, {"Wild", "Dollar", "Queen"}},
    {26, -11880, {11, 12, 13}, {"Light", "Bar", "Dollar"}, {"Light", "Wild", "Dollar"}},
    {27, -10560, {10, 11, 12}, {"Cherry", "Light", "Bar"}, {"Cherry", "Light", "Wild"}},
    {28, -9480, {9, 10, 11}, {"Jackpot", "Cherry", "Light"}, {"Jackpot", "Cherry", "Light"}},
    {29, -8280, {8, 9, 10}, {"Queen", "Jackpot", "Cherry"}, {"Queen", "Jackpot", "Cherry"}},
    {30, -7080, {7, 8, 9}, {"Grape", "Queen", "Jackpot"}, {"Grape", "Queen", "Jackpot"}},
    {31, -6000, {6, 7, 8}, {"Cherry", "Grape", "Queen"}, {"Cherry", "Grape", "Queen"}},
    {32, -4680, {5, 6, 7}, {"Cross", "Cherry", "Grape"}, {"Cross", "Cherry", "Grape"}},
    {33, -3420, {4, 5, 6}, {"Grape", "Cross", "Cherry"}, {"Grape", "Cross", "Cherry"}},
    {34, -2340, {3, 4, 5}, {"King", "Grape", "Cross"}, {"King", "Grape", "Cross"}},
    {35, -1080, {2, 3, 4}, {"Bar", "King", "Grape"}, {"Bar", "King", "Grape"}},
    {36, 60, {1, 2, 3}, {"Jackpot", "Bar", "King"}, {"Jackpot", "Bar", "King"}},
    {37, 1260, {0, 1, 2}, {"Ace", "Jackpot", "Bar"}, {"Ace", "Jackpot", "Bar"}},
};

TEST(ReelModel, EveryStopShowsItsThreeTilesOnBothStrips) {
    ASSERT_EQ(std::size(kStopRows), static_cast<std::size_t>(kStopCount));
    for (const auto& row : kStopRows) {
        for (int l = 0; l < 3; ++l) {
            const Payline line = kPaylines[l];
            const auto a = shownAt(Strip::A, row.stop, line);
            const auto b = shownAt(Strip::B, row.stop, line);
            EXPECT_EQ(a.tile, row.tiles[l]) << "stop " << row.stop << " line " << l + 1;
            EXPECT_EQ(b.tile, row.tiles[l]) << "stop " << row.stop << " line " << l + 1;
            EXPECT_EQ(faceName(a.shows), row.stripA[l]) << "stop " << row.stop << " line " << l + 1;
            EXPECT_EQ(faceName(b.shows), row.stripB[l]) << "stop " << row.stop << " line " << l + 1;
        }
    }
}

TEST(ReelModel, ReelTopHoldsTheRestingTopOfEveryStop) {
    for (const auto& row : kStopRows) EXPECT_EQ(kReelTop[row.stop], row.reelTop) << "stop " << row.stop;
    EXPECT_EQ(kReelTopLowest, 1260);
    EXPECT_EQ(kReelTopHighest, -42750);
}

TEST(ReelModel, ReelsOneToThreeCarryStripAAndReelFourStripB) {
    EXPECT_EQ(stripOfReel(1), Strip::A);
    EXPECT_EQ(stripOfReel(2), Strip::A);
    EXPECT_EQ(stripOfReel(3), Strip::A);
    EXPECT_EQ(stripOfReel(4), Strip::B);
    EXPECT_EQ(kStripB[12], kWildTile);
    EXPECT_EQ(kStripB[33], kDoubleTile);
}

TEST(ReelModel, IndexViewNamesTheTileOfEachLine) {
    // Stop s is index s on line One, s - 1 on line Two, s - 2 on line Three.
    EXPECT_EQ(indexAt(0, Payline::Three), -2);
    EXPECT_EQ(indexAt(0, Payline::Two), -1);
    EXPECT_EQ(indexAt(37, Payline::One), 37);
    const std::pair<int, int> indexToTile[] = {{-2, 2},  {-1, 1},  {0, 0},   {37, 0}, {31, 6},
                                               {27, 10}, {22, 15}, {12, 25}, {7, 30}};
    for (const auto& [index, tile] : indexToTile) EXPECT_EQ(tileOfIndex(index), tile) << index;
    // The Wild and the Double sit at reel 4's indexes 25 and 4.
    EXPECT_EQ(kStripB[tileOfIndex(25)], kWildTile);
    EXPECT_EQ(kStripB[tileOfIndex(4)], kDoubleTile);
}

}  // namespace
}  // namespace pelno
