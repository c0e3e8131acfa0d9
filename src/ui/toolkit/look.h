// The look the layouts were drawn for: Qt's classic Windows style, its grey palette, the default font.
#pragma once

class QApplication;

namespace pelno {

void applyClassicLook(QApplication& app);

}  // namespace pelno
