// Message and input boxes: the game's one way of asking the player, so a test can script the answers.
#pragma once

#include <QString>

namespace pelno {

class GameScreen;

// Button sets of a message box, and the answers it gives.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbYesNo = 4;
inline constexpr int vbOK = 1;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Modal; no icon. Returns vbOK for an OK box, vbYes or vbNo for a Yes / No box. Lines are
    // separated by CR LF in the prompt.
    virtual int MsgBox(const QString& prompt, int buttons, const QString& title) = 0;
    // Modal; returns the text in the box on OK and the empty text on Cancel.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
};

// Real Qt dialogs, modal, centred over the game screen.
class ScreenDialogs final : public Dialogs {
  public:
    explicit ScreenDialogs(GameScreen& screen) : screen_(screen) {}
    int MsgBox(const QString& prompt, int buttons, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

  private:
    GameScreen& screen_;
};

}  // namespace pelno
