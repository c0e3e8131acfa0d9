// Windows icon file writer: 4 bits per pixel with a 1-bit mask, the classic 16-colour icon.
#include "iconfile.h"

#include "palette16.h"

namespace artbuilder {

namespace {

void put16(QByteArray& out, quint32 v) {
    out.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}
void put32(QByteArray& out, quint32 v) {
    put16(out, v & 0xffff), put16(out, v >> 16);
}

quint32 rowBytes(int width, int bits) {
    return ((quint32(width) * quint32(bits) + 31) / 32) * 4;
}

QByteArray encodeEntry(const QImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    const quint32 colourRow = rowBytes(w, 4);
    const quint32 maskRow = rowBytes(w, 1);
    QByteArray out;
    put32(out, 40), put32(out, quint32(w)), put32(out, quint32(2 * h));  // height counts the mask too
    put16(out, 1), put16(out, 4), put32(out, 0);
    put32(out, (colourRow + maskRow) * quint32(h));
    put32(out, 0), put32(out, 0), put32(out, 16), put32(out, 0);
    for (int i = 0; i < 16; ++i) {
        const QRgb c = standardColour(i);
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(0));
    }
    // Rows run from the bottom up, first the colours, then the mask.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(qsizetype(colourRow), '\0');
        for (int x = 0; x < w; ++x) {
            int index = picture.pixelIndex(x, y);
            if (index == kTransparentIndex) index = 0;  // black under a set mask bit shows the background
            row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(qsizetype(maskRow), '\0');
        for (int x = 0; x < w; ++x)
            if (picture.pixelIndex(x, y) == kTransparentIndex)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

}  // namespace

QByteArray encodeIcon(const std::vector<QImage>& pictures) {
    std::vector<QByteArray> entries;
    for (const QImage& picture : pictures) entries.push_back(encodeEntry(picture));
    QByteArray out;
    put16(out, 0), put16(out, 1), put16(out, quint32(entries.size()));
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int size = pictures[i].width();
        out.append(char(size)).append(char(pictures[i].height())).append(char(16)).append(char(0));
        put16(out, 1), put16(out, 4), put32(out, quint32(entries[i].size())), put32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const auto& bytes : entries) out.append(bytes);
    return out;
}

}  // namespace artbuilder
