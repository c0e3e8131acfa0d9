// A line from (X1, Y1) to (X2, Y2) in twips, one pixel wide, in the window-text colour; takes no input.
#pragma once

#include <QWidget>

namespace pelno {

class Line : public QWidget {
    Q_OBJECT
  public:
    explicit Line(QWidget* container);

    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);

    // Places the line again after its parent's client origin moved.
    void placeAgain();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int x1_ = 0;
    int y1_ = 0;
    int x2_ = 0;
    int y2_ = 0;
};

}  // namespace pelno
