// A read-only text box of several lines: word wrap, a vertical scroll bar that is always there.
#pragma once

#include <QPlainTextEdit>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/control.h"

namespace pelno {

class MultiLineTextBox : public QPlainTextEdit, public Control {
    Q_OBJECT
  public:
    explicit MultiLineTextBox(QWidget* container);

    // The text exactly as set, line ends "\r\n" included; the box shows each line end as a new line.
    QString Text() const { return text_; }
    void setText(const QString& text);

    void setForeColor(Colour colour);
    void setBackColor(Colour colour);

  private:
    QString text_;
};

}  // namespace pelno
