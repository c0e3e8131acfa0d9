#include "ui/toolkit/textbox.h"

namespace pelno {

TextBox::TextBox(QWidget* container) : QLineEdit(container), Control(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
}

void TextBox::setForeColor(Colour colour) {
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, toQColor(colour));
    p.setColor(QPalette::Inactive, QPalette::Text, toQColor(colour));
    setPalette(p);
}

void TextBox::setBackColor(Colour colour) {
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Base, toQColor(colour));
    p.setColor(QPalette::Inactive, QPalette::Base, toQColor(colour));
    setPalette(p);
}

}  // namespace pelno
