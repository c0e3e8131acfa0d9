#include "ui/toolkit/control.h"

#include <QVariant>
#include <QWidget>
#include <vector>

#include "ui/toolkit/twips.h"

namespace pelno {

QPoint clientOriginOf(const QWidget* parent) {
    if (const auto* container = dynamic_cast<const ControlContainer*>(parent))
        return container->clientOrigin();
    return {};
}

QPalette::ColorGroup ownColourGroup(const QWidget& widget, bool enabled) {
    if (!enabled) return QPalette::Disabled;
    return widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

void stackTopToBottom(std::initializer_list<QWidget*> widgets) {
    std::vector<QWidget*> bottomUp(widgets.begin(), widgets.end());
    for (auto it = bottomUp.rbegin(); it != bottomUp.rend(); ++it) (*it)->raise();
}

Control::Control(QWidget& self) : self_(self) {}

void Control::setLeft(int twips) {
    left_ = twips;
    applyGeometry();
}

void Control::setTop(int twips) {
    top_ = twips;
    applyGeometry();
}

void Control::setWidth(int twips) {
    width_ = twips;
    applyGeometry();
}

void Control::setHeight(int twips) {
    height_ = twips;
    applyGeometry();
}

void Control::Move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

void Control::takeSize(int widthTwips, int heightTwips) {
    width_ = widthTwips;
    height_ = heightTwips;
    applyGeometry();
}

void Control::applyGeometry() {
    const QPoint origin = clientOriginOf(self_.parentWidget());
    self_.setGeometry(origin.x() + toPixels(left_), origin.y() + toPixels(top_), toPixels(width_),
                      toPixels(height_));
}

bool Control::Visible() const {
    return !self_.isHidden();
}

// The control's own setting: a disabled window leaves its controls' settings as they were.
bool Control::Enabled() const {
    return !self_.testAttribute(Qt::WA_ForceDisabled);
}

int Control::HelpContextID() const {
    return self_.property("helpId").toInt();
}

void Control::setHelpContextID(int topic) {
    self_.setProperty("helpId", topic);
}

}  // namespace pelno
