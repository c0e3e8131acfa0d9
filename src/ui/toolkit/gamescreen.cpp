#include "ui/toolkit/gamescreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <algorithm>

#include "ui/toolkit/twips.h"

namespace pelno {

GameScreen::GameScreen(QWidget* parent) : QWidget(parent), area_(new QMdiArea(this)) {
    setFixedSize(kWidthPixels, kHeightPixels);
    area_->setGeometry(0, 0, kWidthPixels, kHeightPixels);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area_->setBackground(QColor(0x00, 0x80, 0x80));
    // Ctrl+F4 and Alt+F4 close the game window they are pressed in, whatever its title bar offers.
    qApp->installEventFilter(this);
}

GameScreen::~GameScreen() {
    qApp->removeEventFilter(this);
}

int GameScreen::WidthTwips() const {
    return toTwips(area_->width());
}

int GameScreen::HeightTwips() const {
    return toTwips(area_->height());
}

namespace {

constexpr const char* kAidProperty = "pelnoAidWindow";

// Qt's own text of an entry of the sub-window's system menu.
QString systemMenuText(const char* text) {
    return QCoreApplication::translate("QMdiSubWindow", text);
}

// The system menu offers what the window's border and title bar allow, and has no keys of its own:
// Qt's Close would take Ctrl+W and end the game at a keystroke; Ctrl+F4 and Alt+F4 are the screen's.
void tidySystemMenu(QMdiSubWindow* window) {
    QMenu* menu = window->systemMenu();
    if (menu == nullptr) return;
    QPointer<QAction> size;
    QPointer<QAction> maximize;
    QPointer<QAction> stayOnTop;
    for (QAction* action : menu->actions()) {
        action->setShortcuts({});
        const QString text = action->text();
        if (text == systemMenuText("&Size")) {
            size = action;
        } else if (text == systemMenuText("Ma&ximize")) {
            maximize = action;
        } else if (text == systemMenuText("Stay on &Top")) {
            stayOnTop = action;
        } else if (text == systemMenuText("&Close")) {
            action->setText(text + QStringLiteral("\tCtrl+F4"));
        }
    }
    // Qt shows these by rules of its own whenever the window changes; the menu is put right as it opens.
    auto tidy = [window, size, maximize, stayOnTop] {
        const bool sizable = window->minimumSize() != window->maximumSize();
        if (size) size->setVisible(sizable && !window->isMinimized() && !window->isMaximized());
        if (maximize) maximize->setVisible(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        if (stayOnTop) stayOnTop->setVisible(false);
    };
    tidy();
    QObject::connect(menu, &QMenu::aboutToShow, window, tidy);
}

}  // namespace

QMdiSubWindow* GameScreen::addWindow(QWidget* widget, Qt::WindowFlags flags, Role role) {
    QMdiSubWindow* window = area_->addSubWindow(widget, flags);
    window->setProperty(kAidProperty, role == Role::Aid);
    window->setAttribute(Qt::WA_DeleteOnClose);
    tidySystemMenu(window);
    window->hide();
    connect(window, &QObject::destroyed, this, &GameScreen::closeWhenEmpty, Qt::QueuedConnection);
    return window;
}

QMdiSubWindow* GameScreen::activeWindow() const {
    return area_->activeSubWindow();
}

bool GameScreen::hasGameWindow() const {
    const auto windows = area_->subWindowList();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QMdiSubWindow* w) { return !w->property(kAidProperty).toBool(); });
}

// The help viewer alone does not keep the program running.
void GameScreen::closeWhenEmpty() {
    if (isVisible() && !hasGameWindow()) close();
}

void GameScreen::closeEvent(QCloseEvent* event) {
    area_->closeAllSubWindows();
    if (area_->subWindowList().isEmpty()) {
        event->accept();
    } else {
        event->ignore();
    }
}

QMdiSubWindow* GameScreen::windowOf(QObject* watched) const {
    for (auto* w = qobject_cast<QWidget*>(watched); w != nullptr; w = w->parentWidget()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(w); window && window->mdiArea() == area_)
            return window;
    }
    return activeWindow();
}

bool GameScreen::isCloseKey(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() != Qt::Key_F4 || (mods != Qt::ControlModifier && mods != Qt::AltModifier)) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == this;
}

// A window whose title bar shows the caption only has no system menu, not even on a right click.
bool GameScreen::isMenuWithoutSystemMenu(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::ContextMenu) return false;
    const auto* window = qobject_cast<QMdiSubWindow*>(watched);
    return window != nullptr && window->mdiArea() == area_ &&
           !window->windowFlags().testFlag(Qt::WindowSystemMenuHint);
}

bool GameScreen::eventFilter(QObject* watched, QEvent* event) {
    if (isMenuWithoutSystemMenu(watched, event)) {
        event->accept();
        return true;
    }
    if (!isCloseKey(watched, event)) return QWidget::eventFilter(watched, event);
    // Claiming the override keeps a window's own Close action from taking the key as well.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        QMdiSubWindow* window = windowOf(watched);
        if (window != nullptr && window->isEnabled() && window->isVisible()) window->close();
    }
    return true;
}

}  // namespace pelno
