// Build-time renderer: turns the SVG artwork into the pictures the game reads or compiles in.
//   pelno_artbuilder render <in.svg> <out> <width> <height> <bmp|png>
//   pelno_artbuilder strip <out.png> <tile-height> <width> <repeat> <tile.svg>...
//   pelno_artbuilder icon <out.ico> <in.svg> <size>...
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "pelno_artbuilder: %s\n", qPrintable(message));
    return 1;
}

bool renderInto(QPainter& painter, const QString& svgPath, const QRectF& target) {
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) return false;
    renderer.render(&painter, target);
    return true;
}

QImage renderSvg(const QString& svgPath, int width, int height, bool* ok) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    *ok = renderInto(painter, svgPath, QRectF(0, 0, width, height));
    return image;
}

// A BMP has no alpha worth relying on: flatten onto white.
QImage opaque(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

int render(const QStringList& a) {
    if (a.size() != 5) return fail("render <in.svg> <out> <width> <height> <bmp|png>");
    bool ok = false;
    const QImage image = renderSvg(a[0], a[2].toInt(), a[3].toInt(), &ok);
    if (!ok) return fail("cannot read " + a[0]);
    const bool bmp = a[4] == "bmp";
    const QImage out = bmp ? opaque(image) : image;
    QFile file(a[1]);
    if (!file.open(QIODevice::WriteOnly) || !out.save(&file, bmp ? "BMP" : "PNG"))
        return fail("cannot write " + a[1]);
    return 0;
}

// Tiles stacked from the top at a fractional pitch; the first <repeat> tiles appear again at the end.
int strip(const QStringList& a) {
    if (a.size() < 5) return fail("strip <out.png> <tile-height> <width> <repeat> <tile.svg>...");
    const double pitch = a[1].toDouble();
    const int width = a[2].toInt();
    const int repeat = a[3].toInt();
    const QStringList tiles = a.mid(4);
    const int count = static_cast<int>(tiles.size()) + repeat;
    const int height = static_cast<int>(std::lround(pitch * count));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const QString& svg = tiles[i % tiles.size()];
        if (!renderInto(painter, svg, QRectF(0, i * pitch, width, pitch))) return fail("cannot read " + svg);
    }
    painter.end();
    if (!image.save(a[0], "PNG")) return fail("cannot write " + a[0]);
    return 0;
}

// A Windows icon file holding one PNG image per size.
int icon(const QStringList& a) {
    if (a.size() < 3) return fail("icon <out.ico> <in.svg> <size>...");
    std::vector<QByteArray> images;
    std::vector<int> sizes;
    for (const QString& s : a.mid(2)) {
        bool ok = false;
        const int size = s.toInt();
        QImage image = renderSvg(a[1], size, size, &ok);
        if (!ok) return fail("cannot read " + a[1]);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        images.push_back(bytes);
        sizes.push_back(size);
    }
    QByteArray out;
    auto put16 = [&](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)), put16(quint16(v >> 16)); };
    put16(0), put16(1), put16(quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.append(char(sizes[i] >= 256 ? 0 : sizes[i])).append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        out.append(char(0)).append(char(0));
        put16(1), put16(32), put32(quint32(images[i].size())), put32(offset);
        offset += quint32(images[i].size());
    }
    for (const auto& bytes : images) out.append(bytes);
    QFile file(a[0]);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) return fail("cannot write " + a[0]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for text in the artwork
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return fail("render | strip | icon");
    const QString verb = args.takeFirst();
    if (verb == "render") return render(args);
    if (verb == "strip") return strip(args);
    if (verb == "icon") return icon(args);
    return fail("unknown command " + verb);
}
