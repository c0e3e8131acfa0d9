// A picture box: a child window that draws its picture at the picture's own size from its top-left
// corner, cut off at its edges; may take the picture's size, may hold other controls, may be moved.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <optional>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/control.h"
#include "ui/toolkit/label.h"

namespace pelno {

class PictureBox : public QWidget, public Control, public ControlContainer {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* container);

    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    void setPicture(const QImage& picture);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    // FixedSingle is the sunken border of the classic look, two pixels wide; it is the default.
    BorderStyle borderStyle() const { return border_; }
    void setBorderStyle(BorderStyle border);

    Colour BackColor() const;
    void setBackColor(Colour colour);

    QPoint clientOrigin() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int borderPixels() const;
    void fitToPicture();

    QPixmap picture_;
    bool autoSize_ = false;
    BorderStyle border_ = BorderStyle::FixedSingle;
    std::optional<Colour> back_;
};

}  // namespace pelno
