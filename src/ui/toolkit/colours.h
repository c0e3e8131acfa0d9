// Colours as window code writes them: 0x00BBGGRR values and the sixteen standard colours by number.
#pragma once

#include <QColor>
#include <cstdint>

namespace pelno {

using Colour = std::uint32_t;

// 0x00BBGGRR: red in the lowest byte.
QColor toQColor(Colour colour);
Colour fromQColor(const QColor& colour);

// Standard colour n (0 black ... 15 bright white); numbers outside 0 to 15 give black.
Colour standardColour(int n);

}  // namespace pelno
