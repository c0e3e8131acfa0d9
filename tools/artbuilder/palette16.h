// The sixteen standard colours and the reduction of a picture to them, for the program icon.
#pragma once

#include <QImage>
#include <QString>

namespace artbuilder {

// Index of the transparent entry that follows the sixteen colours in an indexed picture.
inline constexpr int kTransparentIndex = 16;

// The standard colours 0 to 15 in their usual order (black, blue, green, cyan, red, ... bright white).
QRgb standardColour(int index);

// Renders <svgPath> at <size> x <size> in the standard colours: an indexed picture whose colour table is the
// sixteen colours followed by one transparent entry. Every pixel takes the colour that covers most of it in a
// sharp rendering eight times as large, so edges stay crisp instead of turning into stray in-between colours.
QImage renderStandardColours(const QString& svgPath, int size, bool* ok);

}  // namespace artbuilder
