// A timer: ticks every Interval milliseconds while enabled; an interval of 0 gives no ticks. It goes on
// ticking while its window is disabled.
#pragma once

#include <QObject>
#include <QTimer>

namespace pelno {

class Timer : public QObject {
    Q_OBJECT
  public:
    explicit Timer(QObject* owner, int interval = 0, bool enabled = true);

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool isTicking() const { return clock_.isActive(); }

  signals:
    void tick();

  private:
    void restart();

    QTimer clock_;
    int interval_ = 0;
    bool enabled_ = true;
};

}  // namespace pelno
