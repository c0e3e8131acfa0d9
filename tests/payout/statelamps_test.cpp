#include "payout/statelamps.h"

#include <gtest/gtest.h>

namespace pelno {
namespace {

TEST(StateLamps, EachLampSetsItsOwnFlagAndClearsNone) {
    GameState state;
    StateLamps lamps(state);
    lamps.Two();
    EXPECT_EQ(state.LineLit1, kFlagClear);
    EXPECT_EQ(state.LineLit2, kFlagSet);
    EXPECT_EQ(state.LineLit3, kFlagClear);
    lamps.One();
    lamps.Three();
    EXPECT_EQ(state.LineLit1, kFlagSet);
    EXPECT_EQ(state.LineLit2, kFlagSet);
    EXPECT_EQ(state.LineLit3, kFlagSet);
    lamps.One();
    EXPECT_EQ(state.LineLit1, kFlagSet);
}

}  // namespace
}  // namespace pelno
