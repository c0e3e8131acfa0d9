// A one-line text box.
#pragma once

#include <QLineEdit>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/control.h"

namespace pelno {

class TextBox : public QLineEdit, public Control {
    Q_OBJECT
  public:
    explicit TextBox(QWidget* container);

    QString Text() const { return text(); }
    void setText(const QString& text) { QLineEdit::setText(text); }

    void setForeColor(Colour colour);
    void setBackColor(Colour colour);
};

}  // namespace pelno
