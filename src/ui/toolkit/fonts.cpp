#include "ui/toolkit/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace pelno {

QString sansFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString& wanted : {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}) {
            if (families.contains(wanted, Qt::CaseInsensitive)) return wanted;
        }
        return QStringLiteral("Sans Serif");
    }();
    return family;
}

QFont msSansSerif(double points, bool bold) {
    QFont font(sansFamily());
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont defaultFont() {
    return msSansSerif(8.25, false);
}

}  // namespace pelno
