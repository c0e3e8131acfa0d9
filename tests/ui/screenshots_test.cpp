// Pictures of the game screen for anyone to look at: the main window at a few stops and the payout table.
#include "mainwindowfixture.h"
#include "ui/main/frmpay.h"

namespace pelno {
namespace {

using Screenshots = test::MainWindowFixture;

TEST_F(Screenshots, MainWindowAtStops) {
    for (const std::int16_t stop : std::initializer_list<std::int16_t>{0, 1, 25, 37}) {
        state.ReelStop1 = state.ReelStop2 = state.ReelStop3 = state.ReelStop4 = stop;
        state.BestScoreName = "ANN";
        state.BestScore = 250;
        state.CashOnHand = 40;
        state.TotalBets = 100;
        state.TotalWins = 57;
        frmPelnoSlot* w = open();
        const QString name = QStringLiteral("main-stop-%1").arg(stop, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(screen.grab().save(test::screenshotPath(name)));
        w->Unload();
        test::flushDeletes();
    }
}

TEST_F(Screenshots, PayoutTable) {
    frmPelnoSlot* w = open();
    QTest::mouseMove(w->Image3, w->Image3->rect().center());
    QCoreApplication::processEvents();
    ASSERT_NE(w->payoutTable(), nullptr);
    EXPECT_TRUE(screen.grab().save(test::screenshotPath(QStringLiteral("payout-table"))));
}

}  // namespace
}  // namespace pelno
