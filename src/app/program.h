// The program's start: the application, the game screen and the first window, then the event loop.
#pragma once

#include <functional>

class QWidget;

namespace pelno {

class GameScreen;

// Called once the first window stands on the game screen and before the screen is first shown, so that
// a caller (a benchmark, say) can watch the start from there.
using StartWatcher = std::function<void(GameScreen& screen, QWidget& firstWindow)>;

// Runs the whole program and returns its exit code.
int runProgram(int argc, char** argv, const StartWatcher& watch = {});

}  // namespace pelno
