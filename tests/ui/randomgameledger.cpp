/*
 * Keeps a second account of a player's money, for differences to hold against the game's state.
 * start sets it to a loaded game, adopt takes over only cash, loan and flags, and countCoin
 * settles the pending win coin by coin. The flags decide where a coin goes, the fee before the
 * repayment, so they must be current before counting.
 */
#include "randomgameledger.h"

#include <cmath>
#include <sstream>

namespace pelno::test {

// totals_ is not reset, so it sums over all games.
void WinLedger::start(const GameState& state) {
    adopt(state);
    pending_ = 0;
    totalWins_ = state.TotalWins;
}

void WinLedger::adopt(const GameState& state) {
    cash_ = state.CashOnHand;
    loan_ = state.LoanOwed;
    tax_ = state.TaxFlag;
    repay_ = state.RepayFlag;
}

WinLedger::Coin WinLedger::countCoin() {
    // Needs a pending coin, as pending_ goes down unchecked.
    --pending_;
    ++totalWins_;
    if (tax_ == kFlagSet) {
        totals_.fee += 1;
        if (pending_ > 0) return Coin::Fee;
        tax_ = kFlagClear;
        ++totals_.feesEnded;
        return Coin::LastFee;
    }
    if (repay_ == kFlagClear) {
        cash_ += 1;
        totals_.toCash += 1;
        return Coin::Normal;
    }
    cash_ += 0.5;
    loan_ -= 0.5;
    totals_.toCash += 0.5;
    totals_.repaid += 0.5;
    // A loan of 1.5 becomes 1 and goes on; a loan of 1 becomes 0.5, which is written off.
    if (loan_ >= 1) return Coin::Repayment;
    // The last of the loan is written off and the cash goes down to its whole coins.
    totals_.forgiven += loan_;
    loan_ = 0;
    tax_ = kFlagClear;
    repay_ = kFlagClear;
    totals_.dropped += cash_ - std::floor(cash_);
    cash_ = std::floor(cash_);
    ++totals_.payOffs;
    return Coin::PayOff;
}

void WinLedger::countAll() {
    while (pending_ > 0) countCoin();
}

std::string WinLedger::differences(const GameState& state) const {
    std::ostringstream out;
    out.precision(17);
    if (state.CashOnHand != cash_) out << " cash " << state.CashOnHand << " (ledger " << cash_ << ")";
    if (state.LoanOwed != loan_) out << " loan " << state.LoanOwed << " (ledger " << loan_ << ")";
    if (state.SpinWin != pending_)
        out << " coins to count " << state.SpinWin << " (ledger " << pending_ << ")";
    if (state.TaxFlag != tax_) out << " fee flag " << state.TaxFlag << " (ledger " << tax_ << ")";
    if (state.RepayFlag != repay_)
        out << " repayment flag " << state.RepayFlag << " (ledger " << repay_ << ")";
    if (state.TotalWins != totalWins_)
        out << " total wins " << state.TotalWins << " (ledger " << totalWins_ << ")";
    return out.str();
}

}  // namespace pelno::test
