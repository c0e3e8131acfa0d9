#include "ui/main/programicon.h"

namespace pelno {

QIcon programIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/pelno/icon32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/pelno/icon16.png"), QSize(16, 16));
    return icon;
}

}  // namespace pelno
