// An empty Qt Widgets window of the game screen's size that quits on its first paint: what the game's
// start is measured against.
#include <QApplication>
#include <QWidget>

#include "firstpaint.h"

int main(int argc, char** argv) {
    const std::int64_t atMain = pelno::bench::monotonicNs();
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(640, 480);
    const pelno::bench::FirstPaintWatch watch(window, window, atMain);
    window.show();
    return QApplication::exec();
}
