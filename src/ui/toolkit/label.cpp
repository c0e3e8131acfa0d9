#include "ui/toolkit/label.h"

#include <QPainter>

namespace pelno {

Label::Label(QWidget* container, const QString& caption)
    : QWidget(container), Control(static_cast<QWidget&>(*this)), caption_(caption) {
    setFocusPolicy(Qt::NoFocus);
    // Drawn on its container's surface: beneath every picture box and button there.
    lower();
}

void Label::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void Label::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Label::setBorderStyle(BorderStyle border) {
    border_ = border;
    update();
}

void Label::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    update();
}

Colour Label::ForeColor() const {
    return fore_ ? *fore_ : fromQColor(palette().color(QPalette::WindowText));
}

void Label::setForeColor(Colour colour) {
    fore_ = colour;
    update();
}

Colour Label::BackColor() const {
    return back_ ? *back_ : fromQColor(palette().color(QPalette::Window));
}

void Label::setBackColor(Colour colour) {
    back_ = colour;
    update();
}

void Label::setBackStyle(BackStyle style) {
    backStyle_ = style;
    update();
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor fore = toQColor(ForeColor());
    if (backStyle_ == BackStyle::Opaque) painter.fillRect(rect(), toQColor(BackColor()));
    QRect textRect = rect();
    if (border_ == BorderStyle::FixedSingle) {
        painter.setPen(fore);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        textRect.adjust(1, 1, -1, -1);
    }
    int flags = Qt::AlignTop | Qt::TextShowMnemonic;
    switch (alignment_) {
        case Alignment::Left:
            flags |= Qt::AlignLeft;
            break;
        case Alignment::Right:
            flags |= Qt::AlignRight;
            break;
        case Alignment::Centre:
            flags |= Qt::AlignHCenter;
            break;
    }
    if (wordWrap_) flags |= Qt::TextWordWrap;
    painter.setPen(isEnabled() ? fore : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(textRect, flags, caption_);
}

}  // namespace pelno
