#include "state/gamestate.h"

#include <stdexcept>

namespace pelno {

std::int16_t& GameState::reelStop(int reel) {
    switch (reel) {
        case 1:
            return ReelStop1;
        case 2:
            return ReelStop2;
        case 3:
            return ReelStop3;
        case 4:
            return ReelStop4;
        default:
            throw std::out_of_range("reel number");
    }
}

std::int16_t GameState::reelStop(int reel) const {
    return const_cast<GameState*>(this)->reelStop(reel);
}

}  // namespace pelno
