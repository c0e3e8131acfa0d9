// What the start-up window needs of the game window, which it neither creates nor knows.
#pragma once

namespace pelno {

class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;
    virtual bool mainWindowLoaded() = 0;
    // Runs the game window's unload (best score, both files written) to its end before returning.
    virtual void unloadMainWindow() = 0;
    // Loads and shows the game window, modeless; its load unloads the start-up window.
    virtual void showMainWindow() = 0;
};

}  // namespace pelno
