#include "state/fixedtext.h"

#include <gtest/gtest.h>

#include "state/gamestate.h"

namespace pelno {
namespace {

TEST(FixedText, CutsLongTextsAndFillsShortOnesWithBlanks) {
    FixedText name;
    EXPECT_EQ(name.str(), std::string(15, '\0'));
    EXPECT_EQ(name.trimmed(), "");
    name = "Ann";
    EXPECT_EQ(name.str(), "Ann            ");
    EXPECT_EQ(name.trimmed(), "Ann");
    name = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(name.str(), "ABCDEFGHIJKLMNO");
    name = "  lead";
    EXPECT_EQ(name.trimmed(), "  lead");
}

TEST(GameState, StartsAtProgramStartValues) {
    GameState s;
    EXPECT_EQ(s.ReelStop1 + s.ReelStop2 + s.ReelStop3 + s.ReelStop4, 0);
    EXPECT_EQ(s.CashOnHand, 0);
    EXPECT_EQ(s.PlayerName.str(), std::string(15, '\0'));
    EXPECT_EQ(s.BestScoreName.str(), std::string(15, '\0'));
    EXPECT_TRUE(s.PlayerFile.empty());
    for (auto q : s.Quota) EXPECT_EQ(q, 0);
    s.reelStop(3) = 12;
    EXPECT_EQ(s.ReelStop3, 12);
    EXPECT_THROW(s.reelStop(5), std::out_of_range);
}

}  // namespace
}  // namespace pelno
