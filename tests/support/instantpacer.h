// A pacer whose clock moves only when asked to wait: animations run at once, and every wait is recorded.
#pragma once

#include <vector>

#include "ui/toolkit/pacer.h"

namespace pelno::test {

class InstantPacer final : public pelno::Pacer {
  public:
    void start() override {
        ++starts;
        now_ = 0;
    }
    void waitUntil(double ms) override {
        waits.push_back(ms);
        if (ms > now_) now_ = ms;
    }
    double elapsed() const override { return now_; }

    int starts = 0;
    std::vector<double> waits;

  private:
    double now_ = 0;
};

}  // namespace pelno::test
