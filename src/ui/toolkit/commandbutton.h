// A command button: caption with an "&" access key, font, enabled, visible; an index in a control array.
#pragma once

#include <QPushButton>

#include "ui/toolkit/control.h"

namespace pelno {

class CommandButton : public QPushButton, public Control {
    Q_OBJECT
  public:
    explicit CommandButton(QWidget* container, const QString& caption = {});

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pelno
