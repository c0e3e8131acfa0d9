// A frame: an etched box with a caption that holds controls placed from its top-left corner.
#pragma once

#include <QGroupBox>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/control.h"

namespace pelno {

class Frame : public QGroupBox, public Control {
    Q_OBJECT
  public:
    explicit Frame(QWidget* container, const QString& caption = {});

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

    void setForeColor(Colour colour);
    void setBackColor(Colour colour);
};

}  // namespace pelno
