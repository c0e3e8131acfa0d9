// The game screen: one desktop window, 640 x 480 pixels inside, on which the game's windows stand as
// sub-windows. Closing it closes every game window through its own unload; when the last game window
// goes, it closes itself.
#pragma once

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace pelno {

class GameScreen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidthPixels = 640;
    static constexpr int kHeightPixels = 480;

    explicit GameScreen(QWidget* parent = nullptr);
    ~GameScreen() override;

    // The screen's size in twips: 9600 x 7200.
    int WidthTwips() const;
    int HeightTwips() const;

    // A game window keeps the screen open; an aid such as the help viewer does not.
    enum class Role { Game, Aid };

    // Puts any widget up as a window with these title-bar flags; the sub-window deletes itself
    // (and the widget) when closed. It is not shown yet.
    QMdiSubWindow* addWindow(QWidget* widget, Qt::WindowFlags flags, Role role = Role::Game);

    QMdiArea* area() const { return area_; }
    QMdiSubWindow* activeWindow() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void closeWhenEmpty();
    bool hasGameWindow() const;
    bool isCloseKey(QObject* watched, QEvent* event) const;
    bool isMenuWithoutSystemMenu(QObject* watched, QEvent* event) const;
    QMdiSubWindow* windowOf(QObject* watched) const;

    QMdiArea* area_;
};

}  // namespace pelno
