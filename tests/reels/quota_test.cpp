#include "reels/quota.h"

#include <gtest/gtest.h>

namespace pelno {
namespace {

TEST(Reelone, SetsTheStartOfCycleQuotaAndNothingElse) {
    GameState state;
    state.Quota.fill(-3);
    state.Quota[5] = 17;
    state.QuotaSave.fill(9);
    state.MachineCoins = 9001;
    state.MachinePaidOut = 44;
    state.ReelStop1 = 12;
    state.SpinWin = 7;

    Reelone(state);

    const std::array<std::int16_t, kQuotaCount> expected{1, 1, 1, 2, 3, 4, 2, 1, 1, 1,
                                                         1, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(state.Quota, expected);
    EXPECT_EQ(state.QuotaSave, (std::array<std::int16_t, kQuotaCount>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
                                                                      9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(state.MachineCoins, 9001);
    EXPECT_EQ(state.MachinePaidOut, 44);
    EXPECT_EQ(state.ReelStop1, 12);
    EXPECT_EQ(state.SpinWin, 7);
}

}  // namespace
}  // namespace pelno
