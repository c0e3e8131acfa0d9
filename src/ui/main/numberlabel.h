// The number text of the text forms, as a label's caption.
#pragma once

#include <QString>

#include "state/textforms.h"

namespace pelno {

inline QString numberLabel(double x) {
    return QString::fromStdString(numberText(x));
}

}  // namespace pelno
