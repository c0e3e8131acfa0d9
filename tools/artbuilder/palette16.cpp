// Reduction of a rendered SVG to the sixteen standard colours.
#include "palette16.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>

namespace artbuilder {

namespace {

constexpr std::array<QRgb, 16> kStandard = {
    0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080, 0xff808000, 0xffc0c0c0,
    0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff, 0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff,
};

constexpr int kOversample = 8;

int nearestIndex(QRgb pixel) {
    if (qAlpha(pixel) < 128) return kTransparentIndex;
    // Premultiplied in, straight colour out.
    const QRgb c = qUnpremultiply(pixel);
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(c) - qRed(kStandard[i]);
        const int dg = qGreen(c) - qGreen(kStandard[i]);
        const int db = qBlue(c) - qBlue(kStandard[i]);
        // Green weighs most to the eye, blue least.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    return best;
}

}  // namespace

QRgb standardColour(int index) {
    return kStandard[static_cast<std::size_t>(index)];
}

QImage renderStandardColours(const QString& svgPath, int size, bool* ok) {
    QSvgRenderer renderer(svgPath);
    *ok = renderer.isValid();
    const int large = size * kOversample;
    QImage big(large, large, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    if (*ok) {
        QPainter painter(&big);
        renderer.render(&painter, QRectF(0, 0, large, large));
    }

    QImage out(size, size, QImage::Format_Indexed8);
    QList<QRgb> table(kStandard.begin(), kStandard.end());
    table.append(qRgba(0, 0, 0, 0));
    out.setColorTable(table);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::array<int, 17> votes{};
            for (int sy = 0; sy < kOversample; ++sy) {
                const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * kOversample + sy));
                for (int sx = 0; sx < kOversample; ++sx)
                    ++votes[static_cast<std::size_t>(nearestIndex(line[x * kOversample + sx]))];
            }
            int winner = 0;
            for (int i = 1; i < 17; ++i)
                if (votes[static_cast<std::size_t>(i)] > votes[static_cast<std::size_t>(winner)]) winner = i;
            out.setPixel(x, y, static_cast<uint>(winner));
        }
    }
    return out;
}

}  // namespace artbuilder
