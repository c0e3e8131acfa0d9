// The settlement of a win, one coin at a time: the bank's fee, the loan repayment and the normal coin.
#pragma once

#include "state/gamestate.h"

namespace pelno {

// While TaxFlag is set the whole win goes to the bank.
bool feeApplies(const GameState& state);
// While RepayFlag is clear every coin goes to the cash.
bool normalApplies(const GameState& state);
// Half of every coin repays the loan while RepayFlag is set and the fee is done.
bool repaymentApplies(const GameState& state);

// Each counts one coin of SpinWin into TotalWins and returns whether the win is now all counted.
bool countFeeCoin(GameState& state);
bool countNormalCoin(GameState& state);

// The repayment coin before its last step: half to the cash, half off the loan. Returns true when that
// paid the loan off (the loan is then 0); finishPayOff follows once the player has been told.
bool repayCoin(GameState& state);
void finishPayOff(GameState& state);
// The last step of a repayment coin: returns whether the win is now all counted.
bool endRepaymentCoin(GameState& state);

// Counts every coin still in SpinWin at once by the same rules, telling no one: for a window that
// closes while its win is being counted. The fee, if it ends here, clears TaxFlag as the count would.
void settleAtOnce(GameState& state);

}  // namespace pelno
