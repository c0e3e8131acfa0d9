// The coins of a win: the fee, the repayment with its pay-off, the normal coin, and the count at once.
#include "bank/settlement.h"

#include <gtest/gtest.h>

namespace pelno {
namespace {

// One tick's way of counting, as the window's timer takes it (without its labels and messages).
struct TickLog {
    bool feeEnded = false;
    bool paidOff = false;
};

bool tick(GameState& state, TickLog& log) {
    if (state.SpinWin <= 0) return true;
    if (feeApplies(state) && countFeeCoin(state)) {
        state.TaxFlag = kFlagClear;
        log.feeEnded = true;
        return true;
    }
    if (normalApplies(state)) return countNormalCoin(state);
    if (repaymentApplies(state)) {
        if (repayCoin(state)) {
            log.paidOff = true;
            finishPayOff(state);
        }
        return endRepaymentCoin(state);
    }
    return false;
}

GameState repaying(Amount cash, Amount loan, int win) {
    GameState state;
    state.CashOnHand = cash;
    state.LoanOwed = loan;
    state.RepayFlag = kFlagSet;
    state.SpinWin = win;
    return state;
}

TEST(Settlement, TwentyFiveCoinsRepayALoanOfTenAndTheRestIsCountedWhole) {
    GameState state = repaying(0, 10, 25);
    TickLog log;
    for (int coin = 1; coin <= 18; ++coin) ASSERT_FALSE(tick(state, log));
    EXPECT_EQ(state.CashOnHand, 9);
    EXPECT_EQ(state.LoanOwed, 1);
    EXPECT_FALSE(log.paidOff);

    ASSERT_FALSE(tick(state, log));  // coin 19 takes the loan to 0.5: paid off, 9.5 becomes 9
    EXPECT_TRUE(log.paidOff);
    EXPECT_EQ(state.LoanOwed, 0);
    EXPECT_EQ(state.CashOnHand, 9);
    EXPECT_EQ(state.RepayFlag, kFlagClear);
    EXPECT_EQ(state.TaxFlag, kFlagClear);

    int ticks = 19;
    while (!tick(state, log)) ++ticks;
    EXPECT_EQ(ticks + 1, 25);
    EXPECT_EQ(state.CashOnHand, 15);
    EXPECT_EQ(state.TotalWins, 25);
    EXPECT_EQ(state.SpinWin, 0);
}

TEST(Settlement, ALoanOfOneCoinIsPaidOffByTheFirstCoinAndALoanOfOneAndAHalfByTheSecond) {
    GameState one = repaying(7, 1, 5);
    TickLog log;
    tick(one, log);
    EXPECT_TRUE(log.paidOff);
    EXPECT_EQ(one.CashOnHand, 7);  // the half that went to the cash is dropped
    EXPECT_EQ(one.LoanOwed, 0);

    GameState half = repaying(7, 1.5, 5);
    TickLog log2;
    tick(half, log2);
    EXPECT_FALSE(log2.paidOff);
    EXPECT_EQ(half.LoanOwed, 1);
    tick(half, log2);
    EXPECT_TRUE(log2.paidOff);
    EXPECT_EQ(half.CashOnHand, 8);
}

TEST(Settlement, TheFeeTakesTheWholeFirstWinAndEndsWithItsLastCoin) {
    GameState state = repaying(0, 50, 1);
    state.TaxFlag = kFlagSet;
    TickLog log;
    EXPECT_TRUE(tick(state, log));
    EXPECT_TRUE(log.feeEnded);
    EXPECT_EQ(state.TotalWins, 1);
    EXPECT_EQ(state.CashOnHand, 0);
    EXPECT_EQ(state.LoanOwed, 50);
    EXPECT_EQ(state.TaxFlag, kFlagClear);
    EXPECT_EQ(state.RepayFlag, kFlagSet);
}

TEST(Settlement, AFeeWithoutRepaymentCountsAFeeCoinAndANormalCoinInOneTick) {
    GameState state;
    state.TaxFlag = kFlagSet;
    state.SpinWin = 3;
    TickLog log;
    EXPECT_FALSE(tick(state, log));
    EXPECT_EQ(state.SpinWin, 1);
    EXPECT_EQ(state.CashOnHand, 1);
    EXPECT_TRUE(tick(state, log));
    EXPECT_TRUE(log.feeEnded);
    EXPECT_EQ(state.TotalWins, 3);
}

TEST(Settlement, CountingAtOnceEndsWhereTheTicksWouldHaveEnded) {
    struct Case {
        Amount cash, loan;
        Flag repay, tax;
        int win;
    };
    const Case cases[] = {
        {0, 10, kFlagSet, kFlagClear, 25}, {3, 0, kFlagClear, kFlagClear, 40},
        {0, 80, kFlagSet, kFlagSet, 12},   {2.5, 1.5, kFlagSet, kFlagClear, 4},
        {0, 0, kFlagClear, kFlagSet, 7},
    };
    for (const auto& c : cases) {
        GameState byTicks = repaying(c.cash, c.loan, c.win);
        byTicks.RepayFlag = c.repay;
        byTicks.TaxFlag = c.tax;
        GameState atOnce = byTicks;
        TickLog log;
        for (int guard = 0; guard < 1000 && !tick(byTicks, log); ++guard) {
        }
        settleAtOnce(atOnce);
        SCOPED_TRACE(testing::Message() << "win " << c.win << " loan " << c.loan);
        EXPECT_EQ(atOnce.CashOnHand, byTicks.CashOnHand);
        EXPECT_EQ(atOnce.LoanOwed, byTicks.LoanOwed);
        EXPECT_EQ(atOnce.TotalWins, byTicks.TotalWins);
        EXPECT_EQ(atOnce.RepayFlag, byTicks.RepayFlag);
        EXPECT_EQ(atOnce.TaxFlag, byTicks.TaxFlag);
        EXPECT_EQ(atOnce.SpinWin, 0);
    }
}

}  // namespace
}  // namespace pelno
