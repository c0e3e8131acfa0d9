// Lets windows that closed themselves actually go before a test looks again.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace pelno::test {

// Two passes: a deletion may post another (a sub-window going after its widget).
inline void flushDeletes() {
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace pelno::test
