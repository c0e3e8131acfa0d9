// The ten symbol operations: each pays its symbol's patterns on every line the bet plays.
#pragma once

#include "payout/paylinelamps.h"
#include "state/gamestate.h"

namespace pelno {

enum class Symbol { Ace = 0, Bar, Cherry, Cross, Dollar, Grape, Jackpot, King, Light, Queen };

void evaluateSymbol(Symbol symbol, GameState& state, PaylineLamps& lamps);

void Ace(GameState& state, PaylineLamps& lamps);
void Bar(GameState& state, PaylineLamps& lamps);
void Cherry(GameState& state, PaylineLamps& lamps);
void Cross(GameState& state, PaylineLamps& lamps);
void Dollar(GameState& state, PaylineLamps& lamps);
void Grape(GameState& state, PaylineLamps& lamps);
void Jackpot(GameState& state, PaylineLamps& lamps);
void King(GameState& state, PaylineLamps& lamps);
void Light(GameState& state, PaylineLamps& lamps);
void Queen(GameState& state, PaylineLamps& lamps);

}  // namespace pelno
