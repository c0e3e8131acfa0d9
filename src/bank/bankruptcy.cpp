#include "bank/bankruptcy.h"

#include <cmath>

#include "state/textforms.h"

namespace pelno {

std::string bankruptcyStatement(Amount cash, Amount loan) {
    const std::string rule = "_____________";
    const std::string lines[] = {
        "Your BankRupt",
        " Game Over",
        rule,
        " Your Bank ",
        numberText(cash) + " Coins",
        " Your Loan ",
        numberText(loan) + " Coins",
        rule,
        " Your Debt ",
        numberText(std::fabs(cash - loan)) + " Coins",
        rule,
        " Like a'Bond'",
        " we will end ",
        "the game, and",
        "  give you a ",
        " clean slate ",
    };
    std::string prompt;
    for (const std::string& line : lines) prompt += line + "\r\n";
    return prompt;
}

}  // namespace pelno
