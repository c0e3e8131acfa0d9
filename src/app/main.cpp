// The program: the game screen, and on it the start-up window over the one game state.
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>

#include "media/commondialog.h"
#include "state/gamestate.h"
#include "state/random.h"
#include "ui/main/programicon.h"
#include "ui/startup/gamewindows.h"
#include "ui/toolkit/gamescreen.h"
#include "ui/toolkit/look.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelno::applyClassicLook(app);
    // Data files are opened by bare name in the program's directory.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    pelno::GameState state;
    pelno::GameScreen screen;
    screen.setWindowTitle(QStringLiteral("PelnoSlot"));
    screen.setWindowIcon(pelno::programIcon());
    screen.show();

    // The help viewer stands on the game screen beside the game, which goes on while it is open.
    pelno::CommonDialog::setWindowHost([&screen](QWidget* viewer) {
        QMdiSubWindow* window = screen.addWindow(viewer,
                                                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                                                 pelno::GameScreen::Role::Aid);
        window->resize(window->sizeHint());
        window->move(screen.width() - window->width(), 0);
    });

    pelno::ClockRandom random;
    pelno::ScreenDialogs dialogs(screen);
    pelno::SteadyPacer pacer;
    pelno::StartupEnvironment environment{
        .programDir = QCoreApplication::applicationDirPath(),
        .endProgram = [] { QCoreApplication::exit(0); },
        .screenHeightTwips = [&screen] { return screen.HeightTwips(); },
    };
    pelno::GameWindows windows(screen, state, random, dialogs, pacer, environment);
    windows.showStartup();
    return QApplication::exec();
}
