#include "ui/toolkit/frame.h"

namespace pelno {

Frame::Frame(QWidget* container, const QString& caption)
    : QGroupBox(caption, container), Control(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::NoFocus);
}

void Frame::setForeColor(Colour colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    setPalette(p);
}

void Frame::setBackColor(Colour colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(colour));
    setPalette(p);
    setAutoFillBackground(true);
}

}  // namespace pelno
