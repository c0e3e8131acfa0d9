// The clock that animations run inside a handler pace themselves by: they never return to the event
// loop, so they wait for each step's moment here and paint it themselves.
#pragma once

#include <chrono>

namespace pelno {

class Pacer {
  public:
    virtual ~Pacer() = default;
    // Starts a new animation: its time runs from now.
    virtual void start() = 0;
    // Waits until `ms` milliseconds after start(); returns at once when that moment has passed.
    virtual void waitUntil(double ms) = 0;
    // Milliseconds since start().
    virtual double elapsed() const = 0;
};

// The program's pacer: the steady clock and a real wait.
class SteadyPacer final : public Pacer {
  public:
    void start() override;
    void waitUntil(double ms) override;
    double elapsed() const override;

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace pelno
