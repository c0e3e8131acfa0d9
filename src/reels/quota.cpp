// The refill of the quota table at the start of a machine cycle.
#include "reels/quota.h"

namespace pelno {

void Reelone(GameState& state) {
    state.Quota = kQuotaStart;
}

}  // namespace pelno
