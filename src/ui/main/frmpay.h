// The payout table: the full table of pays in a window of its own, opened from the main window's
// thumbnail; while it is open the main window takes no input.
#pragma once

#include <QPointer>

#include "ui/toolkit/commandbutton.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/picturebox.h"

namespace pelno {

class frmPay : public Form {
    Q_OBJECT
  public:
    // mainWindow is enabled again whenever the table closes.
    frmPay(GameScreen& screen, Form& mainWindow);

    PictureBox* Picture1 = nullptr;
    CommandButton* Command1 = nullptr;  // "Done"

  protected:
    void Form_Load() override;
    void Form_Unload() override;

  private:
    void Command1_Click();

    QPointer<Form> mainWindow_;
};

}  // namespace pelno
