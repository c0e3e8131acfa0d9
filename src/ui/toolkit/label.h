// A label: caption drawn from the top, aligned left, centred or right, wrapped at its width; colours,
// a one-line border in the text colour or none, and a clear background when asked.
#pragma once

#include <QWidget>
#include <optional>

#include "ui/toolkit/colours.h"
#include "ui/toolkit/control.h"

namespace pelno {

enum class Alignment { Left, Right, Centre };
enum class BorderStyle { None, FixedSingle };
enum class BackStyle { Transparent, Opaque };

class Label : public QWidget, public Control {
    Q_OBJECT
  public:
    explicit Label(QWidget* container, const QString& caption = {});

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    BorderStyle borderStyle() const { return border_; }
    void setBorderStyle(BorderStyle border);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);

    // Without a colour of their own, the text is window text and the background the face colour.
    Colour ForeColor() const;
    void setForeColor(Colour colour);
    Colour BackColor() const;
    void setBackColor(Colour colour);
    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle style);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    Alignment alignment_ = Alignment::Left;
    BorderStyle border_ = BorderStyle::None;
    BackStyle backStyle_ = BackStyle::Opaque;
    bool wordWrap_ = true;
    std::optional<Colour> fore_;
    std::optional<Colour> back_;
};

}  // namespace pelno
