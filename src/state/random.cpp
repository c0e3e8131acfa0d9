#include "state/random.h"

#include <chrono>

namespace pelno {

int draw(RandomSource& random, int n) {
    return static_cast<int>(n * random.next());
}

void ClockRandom::seedFromClock() {
    engine_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double ClockRandom::next() {
    // 53 random bits give a double strictly below 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace pelno
