// The bankruptcy statement that ends a player's game.
#pragma once

#include <string>

#include "state/gamestate.h"

namespace pelno {

inline constexpr const char* kBankruptcyTitle = "BankRupt";

// Its sixteen lines, each ended by CR LF: the bank, the loan and the debt between them.
std::string bankruptcyStatement(Amount cash, Amount loan);

}  // namespace pelno
