// The random source of the machine: every draw takes a fresh number uniform in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace pelno {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    // The program's source starts a new sequence from the clock; a scripted one keeps its script.
    virtual void seedFromClock() {}
};

// Draw of n: a whole number 0 to n-1, each with equal chance.
int draw(RandomSource& random, int n);

// The program's generator; reseeded from the clock at every load of the main window.
class ClockRandom final : public RandomSource {
  public:
    ClockRandom() { seedFromClock(); }
    void seedFromClock() override;
    void seed(std::uint64_t value) { engine_.seed(value); }
    double next() override;

  private:
    std::mt19937_64 engine_;
};

}  // namespace pelno
