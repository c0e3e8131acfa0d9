#include "ui/toolkit/image.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/toolkit/twips.h"

namespace pelno {

Image::Image(QWidget* container) : QWidget(container), Control(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::NoFocus);
    // Drawn on its container's surface: beneath every picture box and button there.
    lower();
    // Moves without a button pressed count too.
    setMouseTracking(true);
}

void Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    if (!stretch_) fitToPicture();
    update();
}

void Image::setPicture(const QImage& picture) {
    setPicture(QPixmap::fromImage(picture));
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    if (!stretch_) fitToPicture();
    update();
}

void Image::setBorderStyle(BorderStyle border) {
    border_ = border;
    if (!stretch_) fitToPicture();
    update();
}

void Image::fitToPicture() {
    if (picture_.isNull()) return;
    const int frame = border_ == BorderStyle::FixedSingle ? 2 : 0;
    takeSize(toTwips(picture_.width() + frame), toTwips(picture_.height() + frame));
}

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect inside = rect();
    if (border_ == BorderStyle::FixedSingle) {
        painter.setPen(palette().color(colourGroup(), QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        inside.adjust(1, 1, -1, -1);
    }
    if (picture_.isNull()) return;
    painter.setClipRect(inside);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(inside, picture_);
    } else {
        painter.drawPixmap(inside.topLeft(), picture_);
    }
}

void Image::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), toTwips(at.x()), toTwips(at.y()));
    QWidget::mouseMoveEvent(event);
}

}  // namespace pelno
