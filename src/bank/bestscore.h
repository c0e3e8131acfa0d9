// The best score that a closing game may set, and the preparation of the player's record for the save.
#pragma once

#include <string>

#include "state/fixedtext.h"
#include "state/gamestate.h"

namespace pelno {

inline constexpr const char* kCongratulationTitle = "Congratulations";

// Cash less loan, with its fraction.
Amount netScore(const GameState& state);

// Strictly above the stored best: an equal score is no new best.
bool isNewBest(const GameState& state);

// BestScore := the nearest whole number of the net score; BestScoreName := PlayerName in capitals.
void takeNewBest(GameState& state);

// The five lines of the congratulation, the first four ended by CR LF; the net score as it is.
std::string congratulationText(Amount netScore);

// The name in capitals (Latin-1 letters too), blank-filled; leading blanks kept.
FixedText upperCaseName(const FixedText& name);

// SavedCash and SavedLoan := the nearest whole numbers of cash and loan; after a bankruptcy
// (CleanSlate) all six fields of the player record := 0.
void prepareSave(GameState& state);

}  // namespace pelno
