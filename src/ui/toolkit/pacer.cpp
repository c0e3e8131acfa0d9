#include "ui/toolkit/pacer.h"

#include <thread>

namespace pelno {

void SteadyPacer::start() {
    start_ = std::chrono::steady_clock::now();
}

void SteadyPacer::waitUntil(double ms) {
    const auto when = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double, std::milli>(ms));
    std::this_thread::sleep_until(when);
}

double SteadyPacer::elapsed() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace pelno
