// A random source that hands out a fixed script of numbers and records how many were taken.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "state/random.h"

namespace pelno::test {

class ScriptedRandom final : public pelno::RandomSource {
  public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> script) : script_(std::move(script)) {}

    void push(double x) { script_.push_back(x); }
    // The x that makes a draw of n give k.
    void pushDraw(int k, int n) { script_.push_back((k + 0.5) / n); }

    double next() override {
        if (taken_ >= script_.size()) throw std::out_of_range("random script exhausted");
        return script_[taken_++];
    }

    std::size_t taken() const { return taken_; }
    std::size_t left() const { return script_.size() - taken_; }

  private:
    std::vector<double> script_;
    std::size_t taken_ = 0;
};

}  // namespace pelno::test
