// The game's own start-up sequence, watched until its first window has been painted.
#include "app/program.h"
#include "firstpaint.h"
#include "ui/toolkit/gamescreen.h"

int main(int argc, char** argv) {
    const std::int64_t atMain = pelno::bench::monotonicNs();
    return pelno::runProgram(argc, argv, [atMain](pelno::GameScreen& screen, QWidget& first) {
        // Parented to the screen, so it goes with it.
        new pelno::bench::FirstPaintWatch(screen, first, atMain);
    });
}
