// The machine's own payline lamps.
#include "payout/statelamps.h"

namespace pelno {

void StateLamps::One() {
    state_.LineLit1 = kFlagSet;
}
void StateLamps::Two() {
    state_.LineLit2 = kFlagSet;
}
void StateLamps::Three() {
    state_.LineLit3 = kFlagSet;
}

}  // namespace pelno
