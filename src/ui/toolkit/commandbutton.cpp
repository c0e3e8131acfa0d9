#include "ui/toolkit/commandbutton.h"

namespace pelno {

CommandButton::CommandButton(QWidget* container, const QString& caption)
    : QPushButton(caption, container), Control(static_cast<QWidget&>(*this)) {
    // Enter presses the focused button only, never a window default.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

}  // namespace pelno
