// What the stop selection reads of the four Hold buttons (index 0 is reel 1).
#pragma once

#include <string>

namespace pelno {

class HoldButtons {
  public:
    virtual ~HoldButtons() = default;
    virtual bool isVisible(int index) const = 0;
    virtual std::string caption(int index) const = 0;
};

}  // namespace pelno
