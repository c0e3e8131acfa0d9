// Payline lamps that only set the LineLit flags: the machine's own, for play without a window.
#pragma once

#include "payout/paylinelamps.h"
#include "state/gamestate.h"

namespace pelno {

// A window's lamps light an arrow as well, but must set the same flag as these:
// One() LineLit1, Two() LineLit2, Three() LineLit3, each to kFlagSet, never clearing one.
class StateLamps final : public PaylineLamps {
  public:
    explicit StateLamps(GameState& state) : state_(state) {}

    void One() override;
    void Two() override;
    void Three() override;

  private:
    GameState& state_;
};

}  // namespace pelno
