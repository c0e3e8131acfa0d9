// PULL from the bet to the last coin counted, the holds, the win music and the blink, through the real
// window with scripted random numbers.
#include "mainwindowfixture.h"
#include "reels/quota.h"
#include "reels/reeltop.h"

namespace pelno {
namespace {

class PullTest : public test::MainWindowFixture {
  protected:
    // The draws of a pull at this bet that lands on these stops and arranges nothing (every chance test
    // of the arranged win fails), then its three landing steps.
    void scriptDrawnPull(int bet, std::array<int, 4> stops) {
        for (int stop : stops) random.pushDraw(stop, 38);
        for (int k = 1; k <= 9; ++k) random.push(bet >= 7 ? 0.9 : 0.0);
        scriptLanding();
    }
    void scriptLanding() {
        for (int i = 0; i < 3; ++i) random.push(0.5);
    }
    void placeStops(std::array<int, 4> stops) {
        for (int r = 1; r <= 4; ++r) state.reelStop(r) = static_cast<std::int16_t>(stops[r - 1]);
    }
    void bet(frmPelnoSlot* w, int coins) {
        for (int i = 0; i < coins; ++i) QTest::mouseClick(w->Command3, Qt::LeftButton);
    }
    void holdAll(frmPelnoSlot* w) {
        for (CommandButton* hold : w->Command2) {
            hold->setVisible(true);
            QTest::mouseClick(hold, Qt::LeftButton);
        }
    }
    std::array<int, 4> tops(frmPelnoSlot* w) const {
        return {w->Picture1[0]->Top(), w->Picture1[1]->Top(), w->Picture1[2]->Top(), w->Picture1[3]->Top()};
    }
    static std::array<int, 4> topsOf(std::array<int, 4> stops) {
        std::array<int, 4> t{};
        for (std::size_t i = 0; i < 4; ++i) t[i] = kReelTop[static_cast<std::size_t>(stops[i])];
        return t;
    }
};

TEST_F(PullTest, AWholePullFromTheBetToTheLastCoinCounted) {
    state.CashOnHand = 10;
    state.Quota = kQuotaStart;
    frmPelnoSlot* w = open();
    bet(w, 1);
    EXPECT_EQ(w->Label7->Caption(), QStringLiteral(" 1"));
    EXPECT_EQ(w->Label8->Caption(), QStringLiteral(" 9"));
    ASSERT_TRUE(w->Command1->Enabled());

    // Four Cherries on line Two: 25 coins.
    scriptDrawnPull(1, {8, 8, 8, 8});
    QTest::mouseClick(w->Command1, Qt::LeftButton);

    EXPECT_EQ(random.left(), 0u);  // no hold offer after a win
    EXPECT_EQ(tops(w), topsOf({8, 8, 8, 8}));
    EXPECT_EQ(state.SpinWin, 25);
    EXPECT_EQ(state.MachinePaidOut, 25);
    EXPECT_EQ(state.Quota[5], kQuotaStart[5] - 1);
    EXPECT_EQ(state.WinBlink, kFlagSet);
    EXPECT_EQ(state.LineLit2, kFlagSet);
    EXPECT_EQ(state.LineLit1, kFlagClear);
    EXPECT_TRUE(test::showsPicture(w->Image2[0]->Picture(), "arrow4.dat"));
    EXPECT_TRUE(test::showsPicture(w->Image2[1]->Picture(), "arrow1.dat"));
    EXPECT_EQ(state.CurrentBet, 0);
    EXPECT_EQ(w->Label7->Caption(), QStringLiteral(" 0"));
    EXPECT_FALSE(w->Command1->Enabled());
    EXPECT_FALSE(w->Command3->Enabled());
    EXPECT_FALSE(w->Command5->Enabled());
    for (CommandButton* hold : w->Command2) EXPECT_FALSE(hold->Visible());
    EXPECT_EQ(w->Timer2->Interval(), 50);
    // The reel sound stopped with the reels; the coins drop; a win of 25 has no music.
    EXPECT_EQ(w->MMControl2.fileName(), "reel.wav");
    EXPECT_EQ(w->MMControl2.length(), 0);
    EXPECT_EQ(w->MMControl1.fileName(), "drop.wav");
    EXPECT_GT(w->MMControl1.length(), 0);
    EXPECT_GT(pacer.waits.size(), 100u);

    for (int coin = 1; coin <= 25; ++coin) {
        w->Timer2_Timer();
        ASSERT_EQ(w->Label3->Caption(), QStringLiteral(" %1").arg(coin));
    }
    EXPECT_EQ(w->Label8->Caption(), QStringLiteral(" 34"));
    EXPECT_EQ(w->Label12->Caption(), QStringLiteral(" 25"));
    EXPECT_EQ(w->Label17->Caption(), QStringLiteral(" 2500% "));
    EXPECT_EQ(state.CashOnHand, 34);
    EXPECT_EQ(state.SpinWin, 0);
    EXPECT_EQ(w->Timer2->Interval(), 0);
    EXPECT_TRUE(w->Command3->Enabled());
    EXPECT_TRUE(w->Command5->Enabled());
    EXPECT_EQ(w->MMControl1.length(), 0);
    // The blink goes on after the count.
    EXPECT_EQ(state.WinBlink, kFlagSet);
}

TEST_F(PullTest, WithNoBetNothingHappensAndABetLabelReadingZeroStopsAfterTheReelSound) {
    frmPelnoSlot* w = open();
    w->Command1_Click();
    EXPECT_TRUE(w->MMControl2.fileName().empty());

    // A bet of nine standing as the window opens: the label shows 0 and BET adds no tenth coin.
    w->Unload();
    test::flushDeletes();
    state.CurrentBet = 9;
    state.MachineCoins = 9001;
    state.CashOnHand = 5;
    placeStops({3, 4, 5, 6});
    frmPelnoSlot* again = open();
    bet(again, 1);
    ASSERT_TRUE(again->Command1->Enabled());
    const auto before = tops(again);
    again->Command1_Click();
    EXPECT_EQ(again->MMControl2.fileName(), "reel.wav");
    // The cycle was reset before the label was read.
    EXPECT_EQ(state.MachineCoins, 0);
    EXPECT_EQ(state.Quota, kQuotaStart);
    EXPECT_EQ(state.CurrentBet, 9);
    EXPECT_EQ(tops(again), before);
    EXPECT_TRUE(again->Command1->Enabled());
    EXPECT_EQ(random.taken(), 0u);
}

TEST_F(PullTest, TheCycleIsResetOnlyAbove9000Coins) {
    for (int coins : {8999, 9000}) {
        state.MachineCoins = coins;  // the bet's coin makes 9000 and 9001
        state.CashOnHand = 5;
        state.Quota.fill(2);
        frmPelnoSlot* w = open();
        bet(w, 1);
        scriptDrawnPull(1, {0, 5, 10, 15});  // nothing won
        random.push(0.99);                   // no hold offer
        w->Command1_Click();
        if (coins == 8999) {
            EXPECT_EQ(state.MachineCoins, 9000);
            EXPECT_EQ(state.Quota[0], 2);
        } else {
            EXPECT_EQ(state.MachineCoins, 0);
            EXPECT_EQ(state.Quota, kQuotaStart);
        }
        w->Unload();
        test::flushDeletes();
    }
}

TEST_F(PullTest, AllFourHeldMoveNoReelAndStillDrawTheLandingSteps) {
    state.CashOnHand = 5;
    placeStops({1, 1, 1, 5});  // three Aces and the Double on line Two: 150 coins, held pulls are not capped
    frmPelnoSlot* w = open();
    holdAll(w);
    for (CommandButton* hold : w->Command2) EXPECT_EQ(hold->Caption(), QStringLiteral("Held"));
    bet(w, 1);
    const auto before = tops(w);
    scriptLanding();
    w->Command1_Click();
    EXPECT_EQ(random.left(), 0u);
    EXPECT_EQ(tops(w), before);
    EXPECT_EQ(state.SpinWin, 150);
    for (CommandButton* hold : w->Command2) {
        EXPECT_FALSE(hold->Visible());
        EXPECT_EQ(hold->Caption(), QStringLiteral("Hold"));
        EXPECT_FALSE(hold->isChecked());
    }
}

TEST_F(PullTest, TheWinChoosesTheMusic) {
    struct Case {
        int bet;
        std::array<int, 4> stops;
        int win;
        const char* music;  // nullptr: none
    };
    // Held pulls, so no cap stands in the way; each win was worked out from the pay table.
    const Case cases[] = {
        {1, {2, 2, 2, 5}, 60, nullptr},             // three Grapes doubled
        {3, {32, 32, 13, 8}, 61, "sndtwo.dat"},     // two Crosses 6, four Cherries 25, three Grapes 30
        {1, {1, 1, 1, 5}, 150, "sndtwo.dat"},       // three Aces doubled
        {3, {13, 13, 13, 3}, 290, "sndthree.dat"},  // three Lights 200, Cherries 10, four Grapes 80
        {8, {23, 3, 3, 0}, 291, "sndone.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "win " << c.win);
        state.CashOnHand = 20;
        placeStops(c.stops);
        frmPelnoSlot* w = open();
        holdAll(w);
        bet(w, c.bet);
        scriptLanding();
        w->Command1_Click();
        EXPECT_EQ(state.SpinWin, c.win);
        if (c.music) {
            EXPECT_EQ(w->MMControl2.deviceType(), "sequencer");
            EXPECT_EQ(w->MMControl2.fileName(), c.music);
            EXPECT_EQ(w->MMControl2.from(), 50);
        } else {
            EXPECT_EQ(w->MMControl2.fileName(), "reel.wav");
        }
        EXPECT_EQ(w->MMControl1.fileName(), "drop.wav");
        w->Unload();
        test::flushDeletes();
        state.SpinWin = 0;
    }
}

TEST_F(PullTest, AfterALossOneDrawOffersTheHoldsFiveTimesInTwelve) {
    for (const auto& [x, offered] : {std::pair{4.5 / 12, true}, std::pair{5.5 / 12, false}}) {
        state.CashOnHand = 5;
        frmPelnoSlot* w = open();
        bet(w, 1);
        scriptDrawnPull(1, {0, 5, 10, 15});
        random.push(x);
        w->Command1_Click();
        EXPECT_EQ(random.left(), 0u);
        EXPECT_EQ(state.SpinWin, 0);
        for (CommandButton* hold : w->Command2) {
            EXPECT_EQ(hold->Visible(), offered);
            EXPECT_EQ(hold->Caption(), QStringLiteral("Hold"));
        }
        w->Unload();
        test::flushDeletes();
    }
}

TEST_F(PullTest, HoldButtonsFlipBetweenHoldAndHeldAndLookHeld) {
    frmPelnoSlot* w = open();
    CommandButton* hold = w->Command2[2];
    hold->setVisible(true);
    QTest::mouseClick(hold, Qt::LeftButton);
    EXPECT_EQ(hold->Caption(), QStringLiteral("Held"));
    EXPECT_TRUE(hold->isChecked());
    EXPECT_TRUE(hold->font().bold());
    QTest::mouseClick(hold, Qt::LeftButton);
    EXPECT_EQ(hold->Caption(), QStringLiteral("Hold"));
    EXPECT_FALSE(hold->isChecked());
    EXPECT_FALSE(hold->font().bold());
    EXPECT_EQ(w->Command2[1]->Caption(), QStringLiteral("Hold"));
}

TEST_F(PullTest, TheWonArrowsAndWinnerBlinkUntilTheNextBet) {
    // Bet 7, lines One (Grapes) and Three (a Cherry) win: 64 coins; line Two carries three coins but
    // stays unlit.
    state.CashOnHand = 20;
    frmPelnoSlot* w = open();
    bet(w, 7);
    scriptDrawnPull(7, {33, 1, 1, 0});
    w->Command1_Click();
    ASSERT_EQ(state.SpinWin, 64);
    ASSERT_EQ(state.BlinkPhase, 0);

    w->Timer1_Timer();
    EXPECT_TRUE(test::showsPicture(w->Image2[1]->Picture(), "arrow1.dat"));
    EXPECT_TRUE(test::showsPicture(w->Image2[2]->Picture(), "arrow1.dat"));
    EXPECT_EQ(w->Label2->ForeColor(), Colour{0x0000FF00});
    w->Timer1_Timer();
    EXPECT_TRUE(test::showsPicture(w->Image2[1]->Picture(), "arrow4.dat"));
    EXPECT_TRUE(test::showsPicture(w->Image2[2]->Picture(), "arrow4.dat"));
    EXPECT_TRUE(test::showsPicture(w->Image2[0]->Picture(), "arrow1.dat"));
    EXPECT_EQ(w->Label2->ForeColor(), Colour{0x00008000});
    w->Timer1_Timer();  // dark half again: the next win begins with the lit half
    ASSERT_EQ(state.BlinkPhase, 1);

    // Count the win, then win again: the phase carries over.
    while (w->Timer2->Interval() != 0) w->Timer2_Timer();
    bet(w, 7);
    EXPECT_EQ(state.WinBlink, kFlagClear);
    EXPECT_EQ(w->Label2->ForeColor(), Colour{0x00008000});
    scriptDrawnPull(7, {33, 1, 1, 0});
    w->Command1_Click();
    w->Timer1_Timer();
    EXPECT_TRUE(test::showsPicture(w->Image2[1]->Picture(), "arrow4.dat"));
    EXPECT_EQ(state.BlinkPhase, 0);

    // A tick with no win shown changes nothing.
    state.WinBlink = kFlagClear;
    w->Timer1_Timer();
    EXPECT_EQ(state.BlinkPhase, 0);
}

TEST_F(PullTest, BetsCannotBePlacedWhileAWinIsBeingCounted) {
    state.CashOnHand = 10;
    frmPelnoSlot* w = open();
    bet(w, 1);
    scriptDrawnPull(1, {8, 8, 8, 8});
    w->Command1_Click();
    ASSERT_EQ(state.SpinWin, 25);
    // The click that a player made during the reels' turn arrives now: BET is disabled, nothing happens.
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    EXPECT_EQ(state.CurrentBet, 0);
    EXPECT_FALSE(w->Command1->Enabled());
    EXPECT_EQ(state.SpinWin, 25);
}

}  // namespace
}  // namespace pelno
