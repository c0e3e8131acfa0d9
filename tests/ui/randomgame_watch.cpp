// The random game's watch on the game window: every tick, pull, bet and close checked against the
// ledger, the labels and the files as it happens.
#include <QAbstractButton>
#include <QDir>
#include <algorithm>

#include "bank/bankruptcy.h"
#include "randomgame.h"
#include "randomgamesupport.h"
#include "ui/main/frmpelnoslot.h"

namespace pelno::test {

using namespace randomgame;

// Prepares a newly opened window for the game: its timers stop, the checks are tied to its buttons
// and its closing, and beginGame runs last. The loaded files must therefore already be in the
// state when this is called.
void RandomGame::hook(frmPelnoSlot* main) {
    hooked_ = main;
    // The test ticks the timers itself, as the event loop would, so that a seed replays the game.
    main->Timer1->setEnabled(false);
    main->Timer2->setEnabled(false);
    // The window is also the context object of every connection here, so they end with it. The
    // lambdas hold this, so the RandomGame must outlive the window.
    QObject::connect(main, &Form::unloaded, main, [this] { mainUnloaded(); });
    // Connected after the window's own handlers, so these run once the click has been handled.
    QObject::connect(main->Command1, &QAbstractButton::pressed, main, [this] { pullPressed(); });
    // A button emits pressed before clicked: the pressed slots save the money as it stood, and the
    // clicked slots compare with what they saved.
    QObject::connect(main->Command1, &QAbstractButton::clicked, main, [this] { pullClicked(); });
    QObject::connect(main->Command3, &QAbstractButton::pressed, main, [this] { betPressed(); });
    QObject::connect(main->Command3, &QAbstractButton::clicked, main, [this] { betClicked(false); });
    QObject::connect(main->Command5, &QAbstractButton::pressed, main, [this] { betPressed(); });
    QObject::connect(main->Command5, &QAbstractButton::clicked, main, [this] { betClicked(true); });
    beginGame();
}

// Play has read the files: the game must start on what the last save wrote.
void RandomGame::beginGame() {
    inGame_ = true;
    ++stats_.games;
    const GameState& s = state();
    const QString file = QString::fromStdString(s.PlayerFile);
    // selectedBefore_ holds the name without its ending, so ".pln" is added before comparing.
    if (file != selectedBefore_ + QStringLiteral(".pln"))
        fail("Play on \"" + text(selectedBefore_) + "\" opened the game of \"" + s.PlayerFile + "\"");
    const auto known = playerFiles_.find(file);
    if (known == playerFiles_.end()) {
        fail("a game began on \"" + s.PlayerFile + "\", a file the game never made");
    } else {
        const PlayerFields saved = playerFields(known->second);
        const PlayerFields loaded{nearestInt(s.CashOnHand), s.TotalBets, s.TotalWins,
                                  nearestInt(s.LoanOwed),   s.RepayFlag, s.TaxFlag};
        // Flags are brought to kFlagSet or kFlagClear before comparing, since any nonzero value in
        // the file counts as set. A loan sets the repayment flag by itself: a file with loan 50
        // and repay 0 is expected to load with repay set.
        PlayerFields expected = saved;
        expected.repay = (saved.repay != 0 || saved.loan > 0) ? kFlagSet : kFlagClear;
        expected.tax = saved.tax != 0 ? kFlagSet : kFlagClear;
        // The record holds whole numbers, and loaded was rounded. Cash and loan are compared again
        // unrounded, or a cash of 28.4 would pass for a saved 28.
        if (loaded != expected || s.CashOnHand != saved.cash || s.LoanOwed != saved.loan)
            fail("the game began on " + describe(loaded) + " but its file holds " + describe(saved));
    }
    // If machineFile_ is shorter than 75 bytes this gives zeros and a name of 15 zero bytes, and
    // the machine is then expected to begin on those.
    const MachineFields machine = machineFields(machineFile_);
    const std::array<std::int16_t, 4> stops{s.ReelStop1, s.ReelStop2, s.ReelStop3, s.ReelStop4};
    if (stops != machine.stops || s.MachinePaidOut != machine.paidOut || s.BestScore != machine.best ||
        QByteArray(s.BestScoreName.chars().data(), 15) != machine.bestName)
        fail("the machine began otherwise than \"Reel.plt\" was written");
    // A machine that had taken no coin starts a new cycle.
    if (machine.coins != 0 && (s.MachineCoins != machine.coins || s.Quota != machine.quota))
        fail("the machine's coins or quotas began otherwise than \"Reel.plt\" was written");
    if (s.SpinWin != 0) fail("a game began with " + std::to_string(s.SpinWin) + " coins still to count");

    // Kept for mainUnloaded, which judges the closing score against the best score as it was when
    // the game began.
    bestBefore_ = s.BestScore;
    // A bet that was there before the window opened marks the label stale until a bet changes it
    // or a pull clears it.
    betLabelStale_ = s.CurrentBet != 0;
    if (s.CurrentBet != 0) {
        ++stats_.betsCarriedOver;
        fail("a game began on a bet of " + std::to_string(s.CurrentBet) + " left by the game before");
    }
    coinsCounted_ = 0;
    ledger_.start(s);
}

// The comparison is exact, with no tolerance, so the ledger must do its sums just as the game does
// them.
void RandomGame::checkLedger(const char* when) {
    if (const std::string d = ledger_.differences(state()); !d.empty())
        fail(std::string("the money differs from the ledger ") + when + ":" + d);
}

// One tick of the count, checked coin by coin against the ledger and the labels.
void RandomGame::tickSettlement(frmPelnoSlot* main) {
    if (!inGame_) return;
    checkLedger("before a tick of the count");
    const Money before = money();
    // A mark in the list of boxes: since(boxes) later gives just those that came up during this
    // tick.
    const std::int64_t boxes = dialogs_.count();
    // The tick may open a box and wait in it while other actions run. The flag tells them that a
    // tick is under way.
    inTick_ = true;
    main->Timer2_Timer();
    inTick_ = false;
    ++stats_.settlementTicks;
    const Money after = money();

    // With nothing to count the ledger must not be asked for a coin either, as countCoin would
    // take its pending coins below 0. Hence the return.
    if (before.spinWin <= 0) {
        if (!(after == before)) fail("a tick with nothing to count moved money");
        if (main->Timer2->Interval() != 0) fail("the count goes on with nothing to count");
        return;
    }
    if (after.spinWin != before.spinWin - 1)
        fail("a tick counted " + std::to_string(before.spinWin - after.spinWin) + " coins, not one");
    // The ledger counts its coin after the game has counted its own, and the kind of coin it
    // reports decides which box and which labels are expected below.
    const WinLedger::Coin coin = ledger_.countCoin();
    checkLedger("after a tick of the count");

    bool feeTold = false;
    bool payOffTold = false;
    for (const RandomDialogs::Box& box : dialogs_.since(boxes)) {
        feeTold |= box.prompt.startsWith(QStringLiteral("On the TOP Right"));
        payOffTold |= box.prompt.startsWith(QStringLiteral("Your loan has been payed off"));
    }
    // Checked both ways: the box must come with the last fee coin and with no other.
    if (feeTold != (coin == WinLedger::Coin::LastFee)) fail("the end of the bank's fee was told wrongly");
    if (payOffTold != (coin == WinLedger::Coin::PayOff)) fail("the loan's pay-off was told wrongly");

    // Coins that go to the fee leave the count of the win where it was, as the label then shows
    // "TAX" instead of a number.
    const bool fee = coin == WinLedger::Coin::Fee || coin == WinLedger::Coin::LastFee;
    if (!fee) ++coinsCounted_;
    // A coin split between cash and loan leaves half coins, and the label then shows whole coins
    // only: a cash of 12.5 must show 12. After other coins the full amount is expected. A caption
    // without a number reads as NaN and fails either way.
    const bool half = coin == WinLedger::Coin::Repayment || coin == WinLedger::Coin::PayOff;
    const double cashShown = shown(main->Label8->Caption());
    if (half ? cashShown != std::floor(after.cash) : !showsAmount(cashShown, after.cash))
        fail("the cash shows \"" + text(main->Label8->Caption()) + "\" for " + number(after.cash));
    // The loan's label drops the fraction after every coin: 49.5 shows as 49.
    if (shown(main->Label13->Caption()) != std::floor(after.loan))
        fail("the loan shows \"" + text(main->Label13->Caption()) + "\" for " + number(after.loan));
    if (fee ? main->Label3->Caption() != QStringLiteral("TAX")
            : shown(main->Label3->Caption()) != coinsCounted_)
        fail("the win's count shows \"" + text(main->Label3->Caption()) + "\" after " +
             std::to_string(coinsCounted_) + " coins");
    // The timer must have stopped if and only if this was the last coin; while coins remain its
    // interval must not be 0.
    const bool over = after.spinWin == 0;
    if (over != (main->Timer2->Interval() == 0)) fail("the count's timer does not stop with the last coin");
    if (over && (!main->Command3->Enabled() || !main->Command5->Enabled()))
        fail("BET and MaxBET stay disabled after the count");
}

// A tick that comes while a box of the count itself is up must wait for it.
void RandomGame::tickInsideATick(frmPelnoSlot* main) {
    // The ledger is left alone here, since this tick is expected to count nothing.
    const Money before = money();
    main->Timer2_Timer();
    if (!(money() == before)) fail("a tick counted coins while the count's own box was up");
}

void RandomGame::tickBlink(frmPelnoSlot* main) {
    // Outside a game no money is read; the empty Money is never compared.
    const Money before = inGame_ ? money() : Money{};
    main->Timer1_Timer();
    if (inGame_ && !(money() == before)) fail("the blink moved money");
}

void RandomGame::pullPressed() {
    if (!inGame_) return;
    checkLedger("as PULL went down");
    pressed_ = money();
    // The pacer's count of starts is what tells pullClicked whether the reels really turned.
    spinsAtPress_ = program_->pacer->starts;
}

void RandomGame::pullClicked() {
    if (!inGame_ || program_->pacer->starts == spinsAtPress_) return;  // the reels did not turn
    ++stats_.pulls;
    const Money after = money();
    if (pressed_.spinWin != 0)
        fail("a pull threw away " + std::to_string(pressed_.spinWin) +
             " coins of the last win not yet counted");
    // The stake left the cash when the bet was made, so a pull only clears the bet and puts the
    // win into spinWin. Cash, loan and total wins change later, coin by coin, in the ticks.
    if (after.bet != 0 || after.cash != pressed_.cash || after.loan != pressed_.loan ||
        after.totalBets != pressed_.totalBets || after.totalWins != pressed_.totalWins)
        fail("the pull moved money or left a bet");
    // From here the ledger knows of the win; without this the next checkLedger would report every
    // coin of it.
    ledger_.addWin(after.spinWin - pressed_.spinWin);
    if (after.spinWin > 0) ++stats_.wins;
    coinsCounted_ = 0;
    betLabelStale_ = false;
}

void RandomGame::betPressed() {
    if (!inGame_) return;
    checkLedger("as a bet went down");
    pressed_ = money();
    boxesAtPress_ = dialogs_.count();
    betDown_ = true;
}

void RandomGame::betClicked(bool maxBet) {
    // betDown_ is tested and not inGame_, because a bankruptcy closes the game during the click
    // and must still be checked below.
    if (!betDown_) return;
    betDown_ = false;
    const Money& before = pressed_;
    const Money after = money();
    const std::string button = maxBet ? "MaxBET" : "BET";
    bool loanAsked = false;
    const RandomDialogs::Box* office = nullptr;
    bool bankrupt = false;
    // office points into this copy, so the copy has to live until the method ends.
    std::deque<RandomDialogs::Box> boxes = dialogs_.since(boxesAtPress_);
    for (const RandomDialogs::Box& box : boxes) {
        loanAsked |= box.title == QStringLiteral("No Money");
        bankrupt |= box.title == QString::fromLatin1(kBankruptcyTitle);
        if (box.title == QStringLiteral("PelnoSoft Loan Office")) office = &box;
    }
    if (bankrupt) {
        ++stats_.bankruptcies;
        // The two buttons draw the line differently. On a cash of 1 and a loan of 250, BET may
        // declare bankruptcy but MaxBET may not, as it needs less than one whole coin.
        const bool broke = maxBet ? std::floor(before.cash) < 1 : before.cash <= 1;
        if (!(before.loan > 200 && broke))
            fail(button + " declared bankrupt on cash " + number(before.cash) + " and loan " +
                 number(before.loan));
        if (inGame_) fail("the game window stayed after the bankruptcy");
        // No adopt here: mainUnloaded has already settled the ledger as the window closed.
        return;
    }
    if (loanAsked) {
        if (!(std::floor(before.cash) < 1))
            fail("the loan office opened on a cash of " + number(before.cash));
        double lent = 0;
        // The loan is the number typed, held between 0 and 200: 350 lends 200, and -5 lends
        // nothing. If the office never opened, lent stays 0.
        if (office != nullptr) lent = std::clamp(office->typed.leadingValue, 0.0, 200.0);
        // Cash and loan must rise by the same amount, and the click that brought the loan must not
        // bet as well.
        if (after.loan != before.loan + lent || after.cash != before.cash + lent || after.bet != before.bet)
            fail("a loan of \"" + (office ? text(office->typed.text.left(40)) : std::string()) +
                 "\" gave cash " + number(after.cash) + ", loan " + number(after.loan) + " from cash " +
                 number(before.cash) + ", loan " + number(before.loan));
        if (lent > 0) {
            if (after.tax != kFlagSet || after.repay != kFlagSet) fail("a loan left its terms unset");
            ++stats_.loans;
            stats_.lent += lent;
        }
    } else if (!maxBet) {
        // On bet 3 and cash 10, BET makes bet 4 and cash 9. On bet 9 nothing may change.
        const bool taken = before.bet < 9;
        const int coins = taken ? 1 : 0;
        if (after.bet != before.bet + coins || after.cash != before.cash - coins ||
            after.totalBets != before.totalBets + coins || after.loan != before.loan)
            fail("BET on bet " + std::to_string(before.bet) + " and cash " + number(before.cash) +
                 " made bet " + std::to_string(after.bet) + " and cash " + number(after.cash));
    } else {
        // A stake with a fraction is bet, and counted, as its nearest whole number of coins.
        const double stake = before.cash - after.cash;
        const int coins = after.bet - before.bet;
        if (stake != coins) ++stats_.fractionalStakes;
        // Signed, so the differences can cancel out: a stake of 2.8 counted as 3 coins adds -0.2.
        stats_.stakeOverBet += stake - coins;
        // Rounding to the nearest coin may shift the bet and the total by half a coin at most, and
        // a bet already at 9 takes no more.
        if (stake < 0 || coins < 0 || std::fabs(stake - coins) > 0.5 ||
            std::fabs(after.totalBets - before.totalBets - stake) > 0.5 || after.loan != before.loan ||
            (before.bet >= 9 && coins != 0))
            fail("MaxBET on bet " + std::to_string(before.bet) + " and cash " + number(before.cash) +
                 " made bet " + std::to_string(after.bet) + " and cash " + number(after.cash));
    }
    if (after.spinWin != before.spinWin) fail(button + " changed the coins still to count");
    if (after.bet != before.bet) betLabelStale_ = false;
    // Bets and loans are judged above and not by the ledger, so it takes over the new cash, loan
    // and flags. Otherwise the next checkLedger would report them as differences.
    ledger_.adopt(state());
}

// The close counts what is left of the win at once, sets the best score and writes both files.
void RandomGame::mainUnloaded() {
    if (!inGame_) {
        fail("a game window closed with no game in it");
        return;
    }
    // Cleared first, so that ticks and clicks still to come find no game to check.
    inGame_ = false;
    const GameState& s = state();
    // Has to be read before countAll, which brings the pending coins to 0.
    if (ledger_.pending() > 0) ++stats_.closedWhileCounting;
    ledger_.countAll();
    // standingBet_ is the bet not pulled. Its coins left the cash when they were bet, so the
    // ledger must give them back to match the closed game.
    ledger_.refund(standingBet_);
    if (s.CurrentBet != 0) fail("a bet of " + std::to_string(s.CurrentBet) + " stood through the close");
    // A bankruptcy leaves the player a clean slate: the record's counters and terms are cleared.
    if (s.CleanSlate != kFlagSet) {
        checkLedger("after the close counted the rest of the win");
    } else if (s.SpinWin != 0 || s.CashOnHand != ledger_.cash() || s.LoanOwed != ledger_.loan()) {
        fail("the money changed at the close after a bankruptcy");
    }

    // Searched from the start of the action and not from the last press, since a window can close
    // without a bet.
    bool congratulated = false;
    for (const RandomDialogs::Box& box : dialogs_.since(boxesAtAction_))
        congratulated |= box.title == QStringLiteral("Congratulations");
    const double net = ledger_.cash() - ledger_.loan();
    // Only a higher score counts, and it is compared before rounding: cash 120.5 less loan 20 is
    // 100.5, which beats 100 although it is then recorded as 100.
    if (net > bestBefore_) {
        if (!congratulated || s.BestScore != nearestInt(net) ||
            QByteArray::fromStdString(s.BestScoreName.trimmed()) != latin1Upper(s.PlayerName.trimmed()))
            fail("a net score of " + number(net) + " over the best " + std::to_string(bestBefore_) +
                 " did not become the best score");
    } else if (congratulated || s.BestScore != bestBefore_) {
        fail("a net score of " + number(net) + " changed the best score " + std::to_string(bestBefore_));
    }

    // Left at zeros for a clean slate. Otherwise cash, loan and wins come from the ledger, while
    // the bets, which the ledger does not keep, come from the state.
    PlayerFields expected;
    if (s.CleanSlate != kFlagSet) {
        expected = {nearestInt(ledger_.cash()), s.TotalBets, ledger_.totalWins(),
                    nearestInt(ledger_.loan()), s.RepayFlag, s.TaxFlag};
    }
    const QString file = QString::fromStdString(s.PlayerFile);
    const QByteArray written = readAll(QDir(directory_).filePath(file));
    // The size is tested apart because playerFields gives zeros for a short file, which would pass
    // for a clean slate, and ignores bytes past the twentieth.
    if (written.size() != 20 || playerFields(written) != expected)
        fail("\"" + s.PlayerFile + "\" holds " + std::to_string(written.size()) + " bytes " +
             describe(playerFields(written)) + ", not " + describe(expected));
    // The bytes as found on disk are what beginGame expects when this player is opened again.
    playerFiles_[file] = written;

    const QByteArray machine = readAll(QDir(directory_).filePath(kMachineFileName));
    const MachineFields m = machineFields(machine);
    if (machine.size() != 75 ||
        m.stops != std::array<std::int16_t, 4>{s.ReelStop1, s.ReelStop2, s.ReelStop3, s.ReelStop4} ||
        m.coins != s.MachineCoins || m.paidOut != s.MachinePaidOut || m.best != s.BestScore ||
        m.bestName != QByteArray(s.BestScoreName.chars().data(), 15) || m.quota != s.Quota)
        fail("\"Reel.plt\" does not hold the machine as it was closed");
    machineFile_ = machine;

    if (standingBet_ != 0) {
        ++stats_.betsLeftStanding;
        stats_.coinsLeftStanding += standingBet_;
    }
    // Cleared, or the next close would refund the same coins again.
    standingBet_ = 0;
    // Assigned and not added: the ledger's totals run on from game to game.
    stats_.ledger = ledger_.totals();
}

}  // namespace pelno::test
