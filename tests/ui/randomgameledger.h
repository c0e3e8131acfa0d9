// The random game's own account of the wins: every coin of a win is counted, by the flags that hold
// as it is counted, to the cash, to the loan's repayment or to the bank's fee. The game must agree with
// it to the half coin.
#pragma once

#include <string>

#include "state/gamestate.h"

namespace pelno::test {

struct LedgerTotals {
    double won = 0;       // coins won by pulls
    double toCash = 0;    // coins and half coins that went to the cash
    double repaid = 0;    // half coins that went to the loan
    double fee = 0;       // coins the bank took as its fee
    double forgiven = 0;  // what was left of a loan when the pay-off wrote it off (below 0: overpaid)
    double dropped = 0;   // the fraction of the cash that the pay-off dropped
    long feesEnded = 0;
    long payOffs = 0;
};

class WinLedger {
  public:
    enum class Coin { Fee, LastFee, Normal, Repayment, PayOff };

    // A game starts on what the files gave; nothing is pending.
    void start(const GameState& state);
    // Cash and loan after a bet or a loan, which are not the ledger's to count.
    void adopt(const GameState& state);
    void addWin(int coins) {
        pending_ += coins;
        totals_.won += coins;
    }
    // Counts the next coin of the win being counted.
    Coin countCoin();
    // Counts every coin still pending, as a closing window does.
    void countAll();
    // A bet not pulled when its game closes goes back to the cash.
    void refund(int coins) { cash_ += coins; }

    // What differs between the game and the ledger; empty when they agree.
    std::string differences(const GameState& state) const;

    double cash() const { return cash_; }
    double loan() const { return loan_; }
    int pending() const { return pending_; }
    std::int32_t totalWins() const { return totalWins_; }
    const LedgerTotals& totals() const { return totals_; }

  private:
    double cash_ = 0;
    double loan_ = 0;
    int pending_ = 0;
    Flag tax_ = kFlagClear;
    Flag repay_ = kFlagClear;
    std::int32_t totalWins_ = 0;
    LedgerTotals totals_;
};

}  // namespace pelno::test
