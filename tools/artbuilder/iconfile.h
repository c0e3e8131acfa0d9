// Encoding of a Windows icon file from pictures in the standard colours.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace artbuilder {

// One icon file holding each picture as a 16-colour image with a transparency mask. The pictures are indexed
// ones from renderStandardColours(), square, at most 255 pixels wide.
QByteArray encodeIcon(const std::vector<QImage>& pictures);

}  // namespace artbuilder
