// An image: a picture stretched to the control, or shown at its own size with the control taking that
// size; a one-line border or none; no background of its own. Reports the mouse moving over it.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "ui/toolkit/control.h"
#include "ui/toolkit/label.h"

namespace pelno {

class Image : public QWidget, public Control {
    Q_OBJECT
  public:
    explicit Image(QWidget* container);

    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    void setPicture(const QImage& picture);

    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);

    BorderStyle borderStyle() const { return border_; }
    void setBorderStyle(BorderStyle border);

  signals:
    // Position in twips from the control's top-left corner.
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void fitToPicture();

    QPixmap picture_;
    bool stretch_ = false;
    BorderStyle border_ = BorderStyle::None;
};

}  // namespace pelno
