// "MS Sans Serif N": an installed free sans face at N points on a 96 dpi screen.
#pragma once

#include <QFont>
#include <QString>

namespace pelno {

// Liberation Sans when installed, else DejaVu Sans.
QString sansFamily();

// The face at this many points, bold (700) unless told otherwise.
QFont msSansSerif(double points, bool bold = true);

// The windows' default font: MS Sans Serif 8.25 at normal weight.
QFont defaultFont();

}  // namespace pelno
