// The wave control's open on any file: a length of 0 or more, and a play from the middle that stays
// within it.
#include <bit>
#include <cstdlib>

#include "fuzzsupport.h"
#include "media/mmcontrol.h"

namespace {
pelno::MMControl* control = nullptr;  // one engine for the run, as in the game
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No sound card: SDL's dummy driver unless told otherwise.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    control = new pelno::MMControl;
    control->setDeviceType("waveaudio");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    control->setFileName(pelno::fuzz::writeInput(data, size));
    control->setFrom(0);
    control->command("open");
    const int length = control->length();
    pelno::fuzz::require(length >= 0, "a negative length");
    pelno::fuzz::mark(std::bit_width(static_cast<unsigned>(length)));
    if (length > 0) {
        control->setFrom(length / 2);
        control->command("play");
        const int position = control->position();
        pelno::fuzz::require(position >= 0 && position <= length, "a position outside the file");
        control->command("stop");
    }
    control->command("close");
    pelno::fuzz::require(control->length() == 0, "a length after close");
    return 0;
}
