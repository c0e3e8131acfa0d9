#include "ui/toolkit/commandbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace pelno {

CommandButton::CommandButton(QWidget* container, const QString& caption)
    : QPushButton(caption, container), Control(static_cast<QWidget&>(*this)) {
    // Enter presses the focused button only, never a window default.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

// Drawn as QPushButton draws itself, but greyed only when the button itself is disabled.
void CommandButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (Enabled()) option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(colourGroup());
    painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace pelno
