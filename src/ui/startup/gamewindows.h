// The program's two game windows, each created on first use and at most one of each: the start-up
// window and the game window, which show and unload each other.
#pragma once

#include <QPointer>

#include "state/gamestate.h"
#include "state/random.h"
#include "ui/main/frmpelnoslot.h"
#include "ui/startup/frmgreeting.h"
#include "ui/startup/mainwindowhost.h"
#include "ui/toolkit/dialogs.h"
#include "ui/toolkit/gamescreen.h"
#include "ui/toolkit/pacer.h"

namespace pelno {

class GameWindows final : public MainWindowHost {
  public:
    GameWindows(GameScreen& screen, GameState& state, RandomSource& random, Dialogs& dialogs, Pacer& pacer,
                StartupEnvironment environment);

    // Loads the start-up window anew (its load unloads the game window) and shows it.
    void showStartup();

    bool mainWindowLoaded() override;
    void unloadMainWindow() override;
    void showMainWindow() override;

    frmPelnoSlot* mainWindow() const { return main_.data(); }
    FrmGreeting* startupWindow() const { return startup_.data(); }

  private:
    GameScreen& screen_;
    GameState& state_;
    RandomSource& random_;
    Dialogs& dialogs_;
    Pacer& pacer_;
    StartupEnvironment environment_;
    QPointer<frmPelnoSlot> main_;
    QPointer<FrmGreeting> startup_;
};

}  // namespace pelno
