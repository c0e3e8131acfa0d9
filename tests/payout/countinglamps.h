// Payline lamps for tests: count the calls of each lamp.
#pragma once

#include <array>

#include "payout/paylinelamps.h"

namespace pelno::test {

class CountingLamps final : public pelno::PaylineLamps {
  public:
    void One() override { ++calls[0]; }
    void Two() override { ++calls[1]; }
    void Three() override { ++calls[2]; }

    std::array<int, 3> calls{};  // lines One, Two, Three
};

}  // namespace pelno::test
