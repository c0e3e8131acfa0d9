// What the start-up probes report: the clock at main and when the first window has been painted, whether
// the screen's first frame already held that window, and how long the screen stood blank before it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

namespace pelno::bench {

inline std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Owned by the screen and installed on the application: the first paint of anything on `screen` tells whether
// `window` was in that frame; the first paint of `window` itself, once its frame is through, ends the run.
class FirstPaintWatch final : public QObject {
  public:
    FirstPaintWatch(QWidget& screen, QWidget& window, std::int64_t atMainNs,
                    std::function<void()> beforeQuit = {})
        : QObject(&screen),
          screen_(&screen),
          window_(&window),
          atMainNs_(atMainNs),
          beforeQuit_(std::move(beforeQuit)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || screen_.isNull()) return false;
        if (watched == screen_ && event->type() == QEvent::Show && shownNs_ == 0) shownNs_ = monotonicNs();
        if (event->type() != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != screen_) return false;
        if (!sawFrame_) {
            sawFrame_ = true;
            heldWindow_ = !window_.isNull() && window_->isVisible();
            firstFrameNs_ = monotonicNs();
        }
        // The window, or the first of its controls: a window whose controls cover it gets no paint of its
        // own.
        if (!window_.isNull() && (widget == window_ || window_->isAncestorOf(widget))) {
            done_ = true;
            // Runs once the paint and the flush of this frame are through.
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return false;
    }

  private:
    void finish() {
        const std::int64_t paintedNs = monotonicNs();
        if (beforeQuit_) beforeQuit_();
        // From the screen's showing (on X, its mapping) to its first frame: the time it stood blank.
        const std::int64_t blankNs = shownNs_ != 0 ? firstFrameNs_ - shownNs_ : 0;
        std::printf("main_ns=%lld paint_ns=%lld held=%d blank_ns=%lld\n", static_cast<long long>(atMainNs_),
                    static_cast<long long>(paintedNs), heldWindow_ ? 1 : 0, static_cast<long long>(blankNs));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QPointer<QWidget> screen_;
    QPointer<QWidget> window_;
    std::int64_t atMainNs_;
    std::function<void()> beforeQuit_;
    std::int64_t shownNs_ = 0;
    std::int64_t firstFrameNs_ = 0;
    bool sawFrame_ = false;
    bool heldWindow_ = false;
    bool done_ = false;
};

}  // namespace pelno::bench
