// The game window's controls: places and sizes, starting values, looks, stacking and focus order.
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "mainwindowfixture.h"
#include "ui/toolkit/twips.h"

namespace pelno {
namespace {

using test::MainWindowFixture;

QRect pixels(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

struct Place {
    const char* name;
    Control* control;
    int left, top, width, height;
};

void expectPlaces(const std::vector<Place>& places) {
    for (const Place& p : places) {
        EXPECT_EQ(p.control->widget().geometry(), pixels(p.left, p.top, p.width, p.height)) << p.name;
        EXPECT_EQ(p.control->Left(), p.left) << p.name;
        EXPECT_EQ(p.control->Top(), p.top) << p.name;
        EXPECT_EQ(p.control->Width(), p.width) << p.name;
        EXPECT_EQ(p.control->Height(), p.height) << p.name;
    }
}

using LayoutTest = MainWindowFixture;

TEST_F(LayoutTest, ControlsStandWhereTheirTablesPutThemBeforeTheLoad) {
    frmPelnoSlot* w = create();
    expectPlaces({
        {"Picture1(0)", w->Picture1[0], 1080, 1230, 1170, 47610},
        {"Picture1(1)", w->Picture1[1], 2250, 1230, 1170, 23805},
        {"Picture1(2)", w->Picture1[2], 3420, 1260, 1170, 23805},
        {"Picture1(3)", w->Picture1[3], 4590, 1260, 1170, 47610},
        {"Picture6", w->Picture6, 705, 0, 5295, 795},
        {"Picture2", w->Picture2, 750, 750, 5235, 495},
        {"Picture4", w->Picture4, 750, 780, 435, 4395},
        {"Picture5", w->Picture5, 5670, 780, 375, 4395},
        {"Picture7", w->Picture7, 750, 4860, 5235, 495},
        {"Picture3", w->Picture3, 750, 5190, 5235, 3120},
        {"Image1", w->Image1, 0, -45, 450, 1035},
        {"Command1", w->Command1, 4440, 5595, 1395, 465},
        {"Command5", w->Command5, 195, 405, 1710, 465},
        {"Command3", w->Command3, 1995, 405, 1620, 465},
        {"Command2(0)", w->Command2[0], 360, 45, 1005, 315},
        {"Command2(1)", w->Command2[1], 1545, 45, 1005, 315},
        {"Command2(2)", w->Command2[2], 2745, 45, 1005, 315},
        {"Command2(3)", w->Command2[3], 3915, 45, 1005, 315},
        {"Image2(1)", w->Image2[1], 6000, 1050, 600, 1320},
        {"Image2(0)", w->Image2[0], 6045, 2235, 555, 1410},
        {"Image2(2)", w->Image2[2], 6045, 3495, 555, 1440},
        {"Image3", w->Image3, 6630, 3270, 2355, 1515},
        {"Image4", w->Image4, 1020, 1305, 525, 780},
        {"Label16", w->Label16, 5985, 210, 3120, 300},
        {"Label2", w->Label2, 6615, 810, 1215, 495},
        {"Label3", w->Label3, 7980, 810, 990, 495},
        {"Label1", w->Label1, 6615, 1380, 2370, 960},
        {"Label4", w->Label4, 6630, 2400, 2370, 855},
        {"Label5", w->Label5, 6780, 2490, 795, 660},
        {"Label6", w->Label6, 7710, 2490, 1140, 660},
        {"Label7", w->Label7, 7005, 2730, 345, 345},
        {"Label8", w->Label8, 7800, 2745, 975, 330},
        {"Label9", w->Label9, 6630, 4815, 2355, 1350},
        {"Label10", w->Label10, 6720, 4920, 2160, 1140},
        {"Label18", w->Label18, 6825, 5040, 1035, 195},
        {"Label19", w->Label19, 6825, 5295, 1035, 195},
        {"Label20", w->Label20, 6825, 5565, 1035, 195},
        {"Label21", w->Label21, 6840, 5805, 1035, 195},
        {"Label17", w->Label17, 8205, 4995, 510, 255},
        {"Label11", w->Label11, 7920, 5280, 795, 255},
        {"Label12", w->Label12, 7920, 5520, 795, 255},
        {"Label13", w->Label13, 7920, 5775, 795, 255},
        {"Label15", w->Label15, 2130, 3870, 2550, 495},
    });
    EXPECT_EQ(w->Line2->geometry(), QRect(457, 181, 42, 1));
    EXPECT_EQ(w->Line1->geometry(), QRect(520, 181, 56, 1));
    for (CommandButton* b : {w->Command5, w->Command3, w->Command2[0], w->Command2[3]})
        EXPECT_EQ(b->parentWidget(), w->Picture3);
    EXPECT_EQ(w->Command1->parentWidget(), w->client());
    // In window coordinates MaxBET, BET and PULL stand in one row.
    EXPECT_EQ(w->Command5->mapTo(w->client(), QPoint()).y(), w->Command1->y());
    delete w;
}

TEST_F(LayoutTest, TheWindowCoversTheScreenFromThreePixelsBeyondItsCorner) {
    frmPelnoSlot* w = open();
    EXPECT_EQ(w->subWindow()->geometry(), QRect(-3, -3, 648, 460));
    EXPECT_EQ(w->Caption(), QStringLiteral("PelnoSlot"));
    EXPECT_EQ(w->subWindow()->windowTitle(), QStringLiteral("PelnoSlot"));
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_FALSE(w->windowIcon().pixmap(32, 32).isNull());
    const Qt::WindowFlags flags = w->subWindow()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->subWindow()->minimumSize(), w->subWindow()->maximumSize());
    // The whole statistics panel lies inside the client area.
    EXPECT_GE(w->client()->height(), w->Label9->geometry().bottom() + 1);
}

struct LabelStart {
    const char* name;
    Label* label;
    const char* caption;
    Colour fore;
    Colour back;  // kClear: transparent
    BorderStyle border;
    Alignment alignment;
    int pixelSize;
    bool bold;
    int helpId;
};

constexpr Colour kClear = 0xFF000000;

TEST_F(LayoutTest, LabelsStartWithTheirTextsColoursBordersAndFonts) {
    frmPelnoSlot* w = create();
    using enum BorderStyle;
    using enum Alignment;
    const std::vector<LabelStart> labels{
        {"Label16", w->Label16, "", 0x00FFFF00, 0x00800000, FixedSingle, Centre, 11, false, 0},
        {"Label2", w->Label2, "Winner", 0x00008000, 0x00008000, FixedSingle, Centre, 18, true, 260},
        {"Label3", w->Label3, "0", 0x000000C0, 0x00000080, FixedSingle, Centre, 18, true, 0},
        {"Label1", w->Label1, "PelnoSoft SlotMachine", 0x00FFFF00, 0x00C00000, FixedSingle, Centre, 24, true,
         260},
        {"Label4", w->Label4, "", 0x000080FF, 0x00808080, FixedSingle, Centre, 11, true, 260},
        {"Label5", w->Label5, "Bet", 0x000000FF, kClear, FixedSingle, Centre, 11, true, 260},
        {"Label6", w->Label6, "Bank", 0x000000FF, kClear, FixedSingle, Centre, 11, true, 260},
        {"Label7", w->Label7, "0", 0x0000FFFF, 0x00008080, FixedSingle, Centre, 16, true, 260},
        {"Label8", w->Label8, "0", 0x0000FFFF, 0x00008080, FixedSingle, Centre, 16, true, 260},
        {"Label9", w->Label9, "", 0x00FFFFFF, kClear, FixedSingle, Centre, 11, false, 260},
        {"Label10", w->Label10, "", 0x00FF0000, kClear, FixedSingle, Centre, 11, false, 70},
        {"Label18", w->Label18, "Your Hit Rate", 0x0000FFFF, kClear, None, Left, 11, true, 0},
        {"Label19", w->Label19, "Total Bets", 0x0000FFFF, kClear, None, Left, 11, true, 0},
        {"Label20", w->Label20, "Total Wins", 0x0000FFFF, kClear, None, Left, 11, true, 0},
        {"Label21", w->Label21, "Your Loan", 0x00FF0000, kClear, None, Left, 11, true, 0},
        {"Label17", w->Label17, "0", 0x00FFFF00, 0x00800000, FixedSingle, Right, 11, false, 70},
        {"Label11", w->Label11, "0", 0x0000FF00, 0x00008000, FixedSingle, Right, 11, false, 70},
        {"Label12", w->Label12, "0", 0x0000FF00, 0x00008000, FixedSingle, Right, 11, false, 70},
        {"Label13", w->Label13, "0", 0x000000FF, 0x00000080, FixedSingle, Right, 11, false, 70},
        {"Label15", w->Label15, "Your Bankrupt", 0x000000FF, 0x0000FFFF, FixedSingle, Centre, 24, true, 0},
    };
    for (const LabelStart& l : labels) {
        EXPECT_EQ(l.label->Caption(), QString::fromLatin1(l.caption)) << l.name;
        EXPECT_EQ(l.label->ForeColor(), l.fore) << l.name;
        if (l.back == kClear) {
            EXPECT_EQ(l.label->backStyle(), BackStyle::Transparent) << l.name;
        } else {
            EXPECT_EQ(l.label->backStyle(), BackStyle::Opaque) << l.name;
            EXPECT_EQ(l.label->BackColor(), l.back) << l.name;
        }
        EXPECT_EQ(l.label->borderStyle(), l.border) << l.name;
        EXPECT_EQ(l.label->alignment(), l.alignment) << l.name;
        EXPECT_EQ(l.label->font().pixelSize(), l.pixelSize) << l.name;
        EXPECT_EQ(l.label->font().bold(), l.bold) << l.name;
        EXPECT_EQ(l.label->HelpContextID(), l.helpId) << l.name;
        EXPECT_TRUE(l.label->Visible()) << l.name;
    }
    // "Winner" cannot be seen until the blink changes its colour.
    EXPECT_EQ(w->Label2->ForeColor(), w->Label2->BackColor());
    delete w;
}

TEST_F(LayoutTest, ButtonsImagesTimersAndMenusStartAsTheTablesSay) {
    frmPelnoSlot* w = create();
    struct ButtonStart {
        CommandButton* button;
        const char* caption;
        int pixelSize;
        bool bold;
        bool enabled;
        bool visible;
        int helpId;
        int index;
    };
    for (const ButtonStart& b : std::vector<ButtonStart>{
             {w->Command1, "&PULL", 16, true, false, true, 240, -1},
             {w->Command5, "&MaxBET", 16, true, true, true, 220, -1},
             {w->Command3, "&BET", 16, true, true, true, 230, -1},
             {w->Command2[0], "Hold", 11, false, true, false, 200, 0},
             {w->Command2[1], "Hold", 11, false, true, false, 200, 1},
             {w->Command2[2], "Hold", 11, false, true, false, 200, 2},
             {w->Command2[3], "Hold", 11, false, true, false, 200, 3},
         }) {
        EXPECT_EQ(b.button->Caption(), QString::fromLatin1(b.caption));
        EXPECT_EQ(b.button->font().pixelSize(), b.pixelSize) << b.caption;
        EXPECT_EQ(b.button->font().bold(), b.bold) << b.caption;
        EXPECT_EQ(b.button->Enabled(), b.enabled) << b.caption;
        EXPECT_EQ(b.button->Visible(), b.visible) << b.caption;
        EXPECT_EQ(b.button->HelpContextID(), b.helpId) << b.caption;
        EXPECT_EQ(b.button->Index(), b.index) << b.caption;
    }
    EXPECT_EQ(w->Image3->HelpContextID(), 270);
    EXPECT_TRUE(w->Image3->Stretch());
    EXPECT_EQ(w->Image3->borderStyle(), BorderStyle::FixedSingle);
    for (Image* arrow : w->Image2) {
        EXPECT_TRUE(arrow->Stretch());
        EXPECT_TRUE(arrow->Picture().isNull());
    }
    EXPECT_FALSE(w->Image1->Stretch());
    EXPECT_TRUE(w->Image4->Stretch());
    EXPECT_FALSE(w->Image4->Visible());
    EXPECT_EQ(w->Image4->Picture().size(), QSize(74, 116));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->Picture1[i]->Index(), i);
        EXPECT_EQ(w->Picture1[i]->borderStyle(), BorderStyle::None);
        EXPECT_TRUE(w->Picture1[i]->AutoSize());
    }
    EXPECT_EQ(w->Picture1[0]->Picture().size(), QSize(78, 3174));
    EXPECT_EQ(w->Picture1[3]->Picture().size(), QSize(78, 3174));
    EXPECT_TRUE(w->Picture1[1]->Picture().isNull());
    EXPECT_TRUE(w->Picture1[2]->Picture().isNull());
    for (PictureBox* panel : {w->Picture2, w->Picture3, w->Picture4, w->Picture5, w->Picture6, w->Picture7}) {
        EXPECT_EQ(panel->borderStyle(), BorderStyle::None);
        EXPECT_FALSE(panel->AutoSize());
        EXPECT_TRUE(panel->Picture().isNull());
    }

    EXPECT_EQ(w->Timer1->Interval(), 250);
    EXPECT_TRUE(w->Timer1->isTicking());
    EXPECT_EQ(w->Timer2->Interval(), 0);
    EXPECT_FALSE(w->Timer2->isTicking());

    const QList<QAction*> menus = w->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Game"));
    EXPECT_EQ(menus[0]->menu(), w->mnufile);
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Help"));
    EXPECT_EQ(menus[1]->menu(), w->mnuhelp);
    EXPECT_EQ(w->mnufile->actions(), (QList<QAction*>{w->mnuexit, w->mnunew}));
    EXPECT_EQ(w->mnuexit->text(), QStringLiteral("e&Xit"));
    EXPECT_EQ(w->mnunew->text(), QStringLiteral("&New Player"));
    EXPECT_EQ(w->mnuhelp->actions(), (QList<QAction*>{w->mnuabout, w->mnumhelp}));
    EXPECT_EQ(w->mnuabout->text(), QStringLiteral("&About"));
    EXPECT_EQ(w->mnumhelp->text(), QStringLiteral("&Help"));
    delete w;
}

TEST_F(LayoutTest, PictureBoxesAndButtonsLieAboveEveryLabelImageAndLine) {
    frmPelnoSlot* w = create();
    const QObjectList& order = w->client()->children();  // bottom first
    auto level = [&](QObject* o) { return order.indexOf(o); };
    const std::vector<QObject*> topDown{
        w->Command1,    w->Picture3,    w->Picture7,    w->Picture6, w->Picture2, w->Picture1[3],
        w->Picture1[2], w->Picture1[1], w->Picture1[0], w->Picture4, w->Picture5, w->Label16,
        w->Label15,     w->Image4,      w->Label21,     w->Label20,  w->Label19,  w->Label18,
        w->Label17,     w->Label13,     w->Label12,     w->Label11,  w->Label10,  w->Label9,
        w->Image3,      w->Image2[1],   w->Line2,       w->Line1,    w->Label8,   w->Label7,
        w->Label6,      w->Label5,      w->Label4,      w->Label3,   w->Label2,   w->Label1,
        w->Image2[0],   w->Image2[2],   w->Image1};
    for (std::size_t i = 1; i < topDown.size(); ++i) {
        EXPECT_GT(level(topDown[i - 1]), level(topDown[i])) << "place " << i;
    }
    // What the reels show is the band between the two panels that cover the strips.
    EXPECT_EQ(w->Picture2->geometry().bottom() + 1, toPixels(1245));
    EXPECT_EQ(w->Picture7->y(), toPixels(4860));
    delete w;
}

TEST_F(LayoutTest, TabGoesThroughTheControlsInTheirOrder) {
    frmPelnoSlot* w = create();
    const std::vector<QWidget*> expected{
        w->Picture1[0], w->Command1,    w->Picture1[1], w->Picture1[2], w->Picture2, w->Picture3,
        w->Picture1[3], w->Picture4,    w->Picture5,    w->Picture6,    w->Picture7, w->Command2[0],
        w->Command2[1], w->Command2[2], w->Command2[3], w->Command3,    w->Command5};
    std::vector<QWidget*> chain;
    QWidget* at = expected.front();
    do {
        if (std::find(expected.begin(), expected.end(), at) != expected.end()) chain.push_back(at);
        at = at->nextInFocusChain();
    } while (at != expected.front() && chain.size() < 2 * expected.size());
    EXPECT_EQ(chain, expected);
    for (QWidget* widget : w->client()->findChildren<QWidget*>()) {
        if (dynamic_cast<Label*>(widget) || dynamic_cast<Image*>(widget) || dynamic_cast<Line*>(widget)) {
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
        }
    }
    delete w;
}

}  // namespace
}  // namespace pelno
