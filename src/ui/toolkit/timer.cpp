#include "ui/toolkit/timer.h"

namespace pelno {

Timer::Timer(QObject* owner, int interval, bool enabled)
    : QObject(owner), interval_(interval), enabled_(enabled) {
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, &Timer::tick);
    restart();
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

// Setting either property starts the count from the beginning.
void Timer::restart() {
    clock_.stop();
    if (enabled_ && interval_ > 0) clock_.start(interval_);
}

}  // namespace pelno
