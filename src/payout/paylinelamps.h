// The payline lamps: the main window lights a won line's arrow and sets its flag.
#pragma once

namespace pelno {

class PaylineLamps {
  public:
    virtual ~PaylineLamps() = default;
    virtual void One() = 0;    // line One, the top row
    virtual void Two() = 0;    // line Two, the middle row
    virtual void Three() = 0;  // line Three, the bottom row
};

}  // namespace pelno
