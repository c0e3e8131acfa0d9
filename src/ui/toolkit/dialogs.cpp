#include "ui/toolkit/dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/toolkit/gamescreen.h"

namespace pelno {

namespace {

// The prompts are written with CR LF between lines; a label breaks lines at LF only.
QString shownLines(const QString& prompt) {
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void centreOver(QWidget& dialog, const QWidget& screen) {
    dialog.adjustSize();
    const QRect area = screen.frameGeometry();
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

}  // namespace

int ScreenDialogs::MsgBox(const QString& prompt, int buttons, const QString& title) {
    QMessageBox box(&screen_);
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(shownLines(prompt));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = nullptr;
    if (buttons == vbYesNo) {
        yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    }
    centreOver(box, screen_);
    box.exec();
    if (buttons != vbYesNo) return vbOK;
    return box.clickedButton() == yes ? vbYes : vbNo;
}

QString ScreenDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QDialog dialog(&screen_);
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(shownLines(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(360);
    auto* edit = new QLineEdit(defaultText, &dialog);
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    centreOver(dialog, screen_);
    edit->setFocus();
    return dialog.exec() == QDialog::Accepted ? edit->text() : QString();
}

}  // namespace pelno
