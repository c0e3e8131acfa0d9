// Windows on the game screen: frame and client in twips, title bars, the load/resize/unload cycle,
// and the ways a window and the screen close.
#include "ui/toolkit/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "flushdeletes.h"
#include "qtprinters.h"
#include "ui/toolkit/commandbutton.h"
#include "ui/toolkit/gamescreen.h"
#include "ui/toolkit/image.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line.h"
#include "ui/toolkit/picturebox.h"
#include "ui/toolkit/twips.h"

namespace pelno {
namespace {

class ProbeForm : public Form {
  public:
    explicit ProbeForm(GameScreen& screen) : Form(screen) {}

    int loads = 0;
    int resizes = 0;
    int unloads = 0;
    bool visibleDuringLoad = true;
    int* unloadCounter = nullptr;

  protected:
    void Form_Load() override {
        ++loads;
        visibleDuringLoad = Visible();
    }
    void Form_Resize() override { ++resizes; }
    void Form_Unload() override {
        ++unloads;
        if (unloadCounter != nullptr) ++*unloadCounter;
    }
};

using test::flushDeletes;

class FormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }
    void TearDown() override {
        screen.close();
        flushDeletes();
    }

    ProbeForm* mainLike() {
        auto* form = new ProbeForm(screen);
        form->setBorderStyle(FormBorder::FixedSingle);
        form->setTitleBar(
            {.controlBox = true, .minButton = true, .maxButton = false, .whatsThisButton = true});
        form->menuBar()->addMenu(QStringLiteral("&Game"));
        form->Move(-45, -45, 9720, 6900);
        return form;
    }

    ProbeForm* captionOnly() {
        auto* form = new ProbeForm(screen);
        form->setTitleBar(
            {.controlBox = false, .minButton = false, .maxButton = false, .whatsThisButton = false});
        form->setClientGeometry(285, 615, 9165, 5880);
        return form;
    }

    GameScreen screen;
};

TEST_F(FormTest, TheScreenIsSixFortyByFourEightyInside) {
    EXPECT_EQ(screen.area()->size(), QSize(640, 480));
    EXPECT_EQ(screen.HeightTwips(), 7200);
    EXPECT_EQ(screen.WidthTwips(), 9600);
}

TEST_F(FormTest, OuterFrameInTwipsMayStandBeyondTheTopLeftCorner) {
    ProbeForm* form = mainLike();
    form->Show();
    EXPECT_EQ(form->subWindow()->geometry(), QRect(-3, -3, 648, 460));
    EXPECT_EQ(form->Left(), -45);
    EXPECT_EQ(form->Top(), -45);
    EXPECT_EQ(form->Width(), 9720);
    EXPECT_EQ(form->Height(), 6900);
    QCoreApplication::processEvents();
    const QRect client(form->client()->mapTo(form->subWindow(), QPoint()), form->client()->size());
    EXPECT_EQ(toTwips(client.width()), form->ScaleWidth());
    EXPECT_EQ(toTwips(client.height()), form->ScaleHeight());
    // Room for every control of the game window: 411 pixels down to the statistics' lower edge.
    EXPECT_GE(client.height(), 411);
}

TEST_F(FormTest, ClientGeometryPlacesTheFrameAroundIt) {
    ProbeForm* form = captionOnly();
    form->Show();
    QCoreApplication::processEvents();
    const QPoint clientOnScreen = form->client()->mapTo(screen.area()->viewport(), QPoint());
    EXPECT_EQ(clientOnScreen, QPoint(19, 41));
    EXPECT_EQ(form->client()->size(), QSize(611, 392));
    EXPECT_EQ(form->ScaleWidth(), 9165);
    EXPECT_EQ(form->ScaleHeight(), 5880);
}

TEST_F(FormTest, TitleBarButtonsAsAsked) {
    ProbeForm* main = mainLike();
    ProbeForm* table = captionOnly();
    main->Load();
    table->Load();
    const Qt::WindowFlags m = main->subWindow()->windowFlags();
    EXPECT_TRUE(m & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(m & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(m & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(m & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(m & Qt::WindowMaximizeButtonHint);
    const Qt::WindowFlags t = table->subWindow()->windowFlags();
    EXPECT_TRUE(t & Qt::WindowTitleHint);
    EXPECT_FALSE(t & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    // A fixed border cannot be dragged to another size; a sizable one can.
    EXPECT_EQ(main->subWindow()->minimumSize(), main->subWindow()->maximumSize());
    EXPECT_NE(table->subWindow()->minimumSize(), table->subWindow()->maximumSize());
}

TEST_F(FormTest, LoadRunsOnceBeforeTheWindowIsSeen) {
    ProbeForm* form = mainLike();
    form->Load();
    EXPECT_EQ(form->loads, 1);
    EXPECT_FALSE(form->Visible());
    form->Show();
    form->Show();
    EXPECT_EQ(form->loads, 1);
    EXPECT_FALSE(form->visibleDuringLoad);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(screen.activeWindow(), form->subWindow());
}

TEST_F(FormTest, ResizeRunsWhenTheSizeChangesAndOnMinimizing) {
    ProbeForm* form = mainLike();
    form->Show();
    const int before = form->resizes;
    form->setWidth(9720);
    EXPECT_EQ(form->resizes, before);
    form->setWidth(9000);
    EXPECT_EQ(form->resizes, before + 1);
    form->setWidth(9720);
    form->subWindow()->showMinimized();
    QCoreApplication::processEvents();
    form->subWindow()->showNormal();
    QCoreApplication::processEvents();
    EXPECT_GE(form->resizes, before + 4);
    EXPECT_EQ(form->subWindow()->geometry(), QRect(-3, -3, 648, 460));
}

TEST_F(FormTest, EveryCloseRunsTheUnloadOnceAndDeletesTheWindow) {
    ProbeForm* form = mainLike();
    form->Show();
    QPointer<ProbeForm> alive(form);
    int unloads = 0;
    form->unloadCounter = &unloads;
    QSignalSpy unloaded(form, &Form::unloaded);
    form->subWindow()->close();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(unloaded.count(), 1);
    form->Unload();
    EXPECT_EQ(unloads, 1);
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(FormTest, UnloadTakesAHiddenWindowOffTheScreenToo) {
    ProbeForm* form = mainLike();
    form->Load();
    QPointer<ProbeForm> alive(form);
    int unloads = 0;
    form->unloadCounter = &unloads;
    form->Unload();
    EXPECT_EQ(unloads, 1);
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(screen.area()->subWindowList().isEmpty());
}

TEST_F(FormTest, ClosingTheScreenUnloadsEveryWindow) {
    int unloads = 0;
    ProbeForm* a = mainLike();
    ProbeForm* b = captionOnly();
    a->unloadCounter = &unloads;
    b->unloadCounter = &unloads;
    a->Show();
    b->Show();
    screen.close();
    EXPECT_EQ(unloads, 2);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(FormTest, TheScreenClosesWhenItsLastWindowGoes) {
    ProbeForm* a = mainLike();
    ProbeForm* b = captionOnly();
    a->Show();
    b->Show();
    a->Unload();
    flushDeletes();
    flushDeletes();
    EXPECT_TRUE(screen.isVisible());
    b->Unload();
    flushDeletes();
    flushDeletes();
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(FormTest, CtrlF4AndAltF4CloseTheActiveWindowWhateverItsTitleBar) {
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier}) {
        int unloads = 0;
        ProbeForm* main = mainLike();
        ProbeForm* table = captionOnly();
        main->unloadCounter = &unloads;
        table->unloadCounter = &unloads;
        CommandButton* done = new CommandButton(table->client(), QStringLiteral("Done"));
        done->Move(3930, 5295, 1365, 495);
        main->Show();
        table->Show();
        done->setFocus();
        QTest::keyClick(done, Qt::Key_F4, modifier);
        EXPECT_EQ(table->unloads, 1) << modifier;
        EXPECT_EQ(main->unloads, 0) << modifier;
        flushDeletes();
        main->Unload();
        flushDeletes();
        screen.show();
    }
}

// What the system menu offers, as the player sees it: the visible entries, "-" for a separator,
// "(off)" after one that cannot be chosen now.
QStringList systemMenuShown(QMdiSubWindow* window) {
    QStringList shown;
    window->showSystemMenu();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || menu != window->systemMenu()) return {"no menu"};
    for (QAction* action : menu->actions()) {
        if (!action->isVisible()) continue;
        QString entry = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->shortcut().isEmpty()) entry += " [" + action->shortcut().toString() + "]";
        if (!action->isEnabled()) entry += " (off)";
        shown << entry;
    }
    menu->close();
    return shown;
}

TEST_F(FormTest, SystemMenusOfferOnlyWhatTheBorderAndTitleBarAllow) {
    ProbeForm* main = mainLike();
    main->Show();
    EXPECT_EQ(systemMenuShown(main->subWindow()),
              QStringList({"&Restore (off)", "&Move", "Mi&nimize", "-", "&Close\tCtrl+F4"}));

    auto* sizable = new ProbeForm(screen);
    sizable->Move(600, 600, 4800, 3600);
    sizable->Show();
    EXPECT_EQ(
        systemMenuShown(sizable->subWindow()),
        QStringList({"&Restore (off)", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "-", "&Close\tCtrl+F4"}));
    // Minimized, a window can be restored or maximized, not sized; the menu is put right each time it opens.
    sizable->subWindow()->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(
        systemMenuShown(sizable->subWindow()),
        QStringList({"&Restore", "&Move (off)", "Mi&nimize (off)", "Ma&ximize", "-", "&Close\tCtrl+F4"}));
    sizable->subWindow()->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(systemMenuShown(main->subWindow()),
              QStringList({"&Restore (off)", "&Move", "Mi&nimize", "-", "&Close\tCtrl+F4"}));
}

TEST_F(FormTest, ARightClickOnTheTitleOpensTheSystemMenuOnlyWhereThereIsOne) {
    ProbeForm* main = mainLike();
    ProbeForm* table = captionOnly();
    main->Show();
    table->Show();
    for (ProbeForm* form : {main, table}) {
        QMdiSubWindow* window = form->subWindow();
        const QPoint onTitle(window->width() / 2, window->contentsMargins().top() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, onTitle, window->mapToGlobal(onTitle));
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        bool shown = false;
        QObject::connect(window->systemMenu(), &QMenu::aboutToShow, form, [&shown] { shown = true; });
        QCoreApplication::sendEvent(window, &click);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, form == main) << form->Caption().toStdString();
    }
}

TEST_F(FormTest, CtrlWClosesNothingWhileCtrlF4ClosesTheWindow) {
    ProbeForm* main = mainLike();
    main->Show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::keyClick(main->client(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(main->unloads, 0);
    QTest::keyClick(main->client(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(main->unloads, 1);
}

TEST_F(FormTest, ADisabledWindowTakesNoCloseKey) {
    ProbeForm* form = mainLike();
    form->Show();
    form->setEnabled(false);
    EXPECT_FALSE(form->Enabled());
    QTest::keyClick(form->subWindow(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(form->unloads, 0);
    form->setEnabled(true);
    QTest::keyClick(form->subWindow(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(form->unloads, 1);
}

// The main window takes no input while the payout table is up; what it shows must not change meanwhile.
TEST_F(FormTest, ControlsKeepTheirLookWhileTheirWindowTakesNoInput) {
    ProbeForm* form = mainLike();
    form->setBackColor(0x00008000);
    auto* winner = new Label(form->client(), QStringLiteral("Winner"));
    winner->Move(150, 150, 2370, 855);
    winner->setForeColor(0x000080FF);
    winner->setBackColor(0x00808080);
    winner->setBorderStyle(BorderStyle::FixedSingle);
    winner->setFont(QFont(winner->font().family(), 16, QFont::Bold));
    auto* plain = new Label(form->client(), QStringLiteral("Total Bets"));  // the window's own colours
    plain->Move(150, 1200, 2000, 300);
    auto* clear = new Label(form->client(), QStringLiteral("Your Hit Rate"));
    clear->Move(150, 1650, 2000, 300);
    clear->setForeColor(0x0000FFFF);
    clear->setBackStyle(BackStyle::Transparent);
    auto* off = new Label(form->client(), QStringLiteral("Held"));
    off->Move(150, 2100, 2000, 300);
    off->setEnabled(false);
    auto* bet = new CommandButton(form->client(), QStringLiteral("&BET"));
    bet->Move(2700, 150, 1500, 500);
    auto* pull = new CommandButton(form->client(), QStringLiteral("&PULL"));
    pull->Move(2700, 750, 1500, 500);
    pull->setEnabled(false);
    auto* reel = new PictureBox(form->client());
    reel->Move(4500, 150, 1500, 1500);
    reel->setBorderStyle(BorderStyle::FixedSingle);
    auto* thumbnail = new Image(form->client());
    thumbnail->Move(4500, 1800, 1500, 900);
    thumbnail->setBorderStyle(BorderStyle::FixedSingle);
    auto* line = new Line(form->client());
    line->setPoints(2700, 1500, 4200, 1500);
    form->Show();
    // Disabling a window takes the keyboard focus away, and the focus mark with it; that may change.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QCoreApplication::processEvents();

    const QImage taking = form->client()->grab().toImage();
    const Colour plainFore = plain->ForeColor();
    form->setEnabled(false);
    ASSERT_FALSE(winner->isEnabled());  // as Qt sees it: the window is disabled
    EXPECT_TRUE(winner->Enabled());
    EXPECT_TRUE(bet->Enabled());
    EXPECT_FALSE(pull->Enabled());
    const QImage notTaking = form->client()->grab().toImage();
    EXPECT_TRUE(taking == notTaking) << "the window looks different while it takes no input";
    EXPECT_EQ(plain->ForeColor(), plainFore);
    EXPECT_EQ(plainFore, 0x00000000u);

    // A control disabled itself shows grey text either way, and differs from the same control enabled.
    form->setEnabled(true);
    for (QWidget* control : {static_cast<QWidget*>(off), static_cast<QWidget*>(pull)}) {
        const QRect area = control->geometry();
        const QImage disabled = form->client()->grab(area).toImage();
        control->setEnabled(true);
        const QImage enabled = form->client()->grab(area).toImage();
        control->setEnabled(false);
        EXPECT_FALSE(enabled == disabled) << control->metaObject()->className();
        int grey = 0;
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x)
                grey += QColor(disabled.pixel(x, y)) == QColor(0x80, 0x80, 0x80);
        EXPECT_GT(grey, 0) << control->metaObject()->className();
    }
}

TEST_F(FormTest, AnyWidgetCanStandOnTheScreen) {
    auto* viewer = new QWidget;
    QMdiSubWindow* window = screen.addWindow(viewer, Qt::Window | Qt::WindowCloseButtonHint);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    window->setGeometry(10, 10, 200, 100);
    window->show();
    EXPECT_EQ(window->widget(), viewer);
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
}

}  // namespace
}  // namespace pelno
