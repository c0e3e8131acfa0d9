// What every control shares: place and size in twips within its container, index, help id, tab place.
#pragma once

#include <QPalette>
#include <QPoint>
#include <initializer_list>

class QWidget;

namespace pelno {

// A widget that holds controls and measures their places from a point of its own (inside a border).
class ControlContainer {
  public:
    virtual ~ControlContainer() = default;
    virtual QPoint clientOrigin() const = 0;
};

// Where a child's (0, 0) lies inside this parent, in pixels.
QPoint clientOriginOf(const QWidget* parent);

// The colours a control shows are those of its own state: a window that takes no input (the main window
// behind the payout table) leaves its controls looking as they were; only one disabled itself looks so.
QPalette::ColorGroup ownColourGroup(const QWidget& widget, bool enabled);

// Puts the widgets in this stacking order among their siblings, the first on top.
void stackTopToBottom(std::initializer_list<QWidget*> widgets);

class Control {
  public:
    explicit Control(QWidget& self);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int left, int top, int width, int height);

    // Set through the widget's own setVisible and setEnabled.
    bool Visible() const;
    bool Enabled() const;
    // The palette group to paint with: Disabled only when the control itself is.
    QPalette::ColorGroup colourGroup() const { return ownColourGroup(self_, Enabled()); }

    // The place within a control array; -1 for a control that is in none.
    int Index() const { return index_; }
    void setIndex(int index) { index_ = index; }

    // The What's This topic, kept as the widget's "helpId" property; 0 for none.
    int HelpContextID() const;
    void setHelpContextID(int topic);

    // The place in the keyboard focus order of the window; -1 for controls that take no focus.
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int place) { tabIndex_ = place; }

    // Places the widget again after its parent's client origin moved.
    void placeAgain() { applyGeometry(); }

    QWidget& widget() { return self_; }
    const QWidget& widget() const { return self_; }

  protected:
    // The size changed by the control itself (auto-size), without a round trip through pixels.
    void takeSize(int widthTwips, int heightTwips);
    virtual void applyGeometry();

  private:
    QWidget& self_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int index_ = -1;
    int tabIndex_ = -1;
};

}  // namespace pelno
