// The program's icon, 32 x 32 and 16 x 16, shared by every game window.
#pragma once

#include <QIcon>

namespace pelno {

QIcon programIcon();

}  // namespace pelno
