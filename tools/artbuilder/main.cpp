// Build-time renderer: turns the SVG artwork into the pictures the game reads or compiles in.
//   pelno_artbuilder render <in.svg> <out> <width> <height> <bmp|png>
//   pelno_artbuilder strip <out.png> <tile-height> <width> <repeat> <tile.svg>...
//   pelno_artbuilder icon <out.ico> <in.svg> <size>[=<in.svg>]...
//   pelno_artbuilder iconpng <out.png> <in.svg> <size>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "iconfile.h"
#include "palette16.h"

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

// Tiles stacked from the top at a fractional pitch; the first <repeat> tiles appear again at the end. Each
// tile fills the whole pixel rows nearest to its place, so tile edges stay sharp, and the repeated tiles are
// copied row for row, so the end of the strip shows exactly what its top shows.
int strip(const QStringList& a) {
    if (a.size() < 5) return fail("strip <out.png> <tile-height> <width> <repeat> <tile.svg>...");
    const double pitch = a[1].toDouble();
    const int width = a[2].toInt();
    const int repeat = a[3].toInt();
    const QStringList tiles = a.mid(4);
    const int count = static_cast<int>(tiles.size());
    if (pitch <= 0 || width <= 0 || repeat < 0 || repeat > count) return fail("bad strip geometry");
    auto edge = [pitch](int i) { return static_cast<int>(std::lround(pitch * i)); };
    const int height = edge(count + repeat);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < count; ++i) {
        // Drawn on its own and then placed, so a picture comes out the same wherever it stands.
        bool ok = false;
        const QImage tile = renderSvg(tiles[i], width, edge(i + 1) - edge(i), &ok);
        if (!ok) return fail("cannot read " + tiles[i]);
        painter.drawImage(0, edge(i), tile);
    }
    painter.end();
    const int start = edge(count);
    for (int y = start; y < height; ++y)
        std::memcpy(image.scanLine(y), image.constScanLine(y - start), static_cast<std::size_t>(width) * 4);
    if (!image.save(a[0], "PNG")) return fail("cannot write " + a[0]);
    return 0;
}

// A size for the icon, either "<size>" (drawn from the icon's own SVG) or "<size>=<other.svg>" for a picture
// drawn for that size.
bool iconPicture(const QString& sizeArg, const QString& svg, QImage* out) {
    const qsizetype split = sizeArg.indexOf('=');
    const int size = sizeArg.left(split).toInt();
    if (size <= 0 || size > 255) return false;
    bool ok = false;
    *out = artbuilder::renderStandardColours(split < 0 ? svg : sizeArg.mid(split + 1), size, &ok);
    return ok;
}

// A Windows icon file with one 16-colour image per size.
int icon(const QStringList& a) {
    if (a.size() < 3) return fail("icon <out.ico> <in.svg> <size>[=<in.svg>]...");
    std::vector<QImage> pictures;
    for (const QString& sizeArg : a.mid(2)) {
        QImage picture;
        if (!iconPicture(sizeArg, a[1], &picture)) return fail("cannot draw icon size " + sizeArg);
        pictures.push_back(picture);
    }
    const QByteArray out = artbuilder::encodeIcon(pictures);
    QFile file(a[0]);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return fail("cannot write " + a[0]);
    return 0;
}

// One icon size as an indexed PNG in the same sixteen colours.
int iconpng(const QStringList& a) {
    if (a.size() != 3) return fail("iconpng <out.png> <in.svg> <size>");
    QImage picture;
    if (!iconPicture(a[2], a[1], &picture)) return fail("cannot draw icon size " + a[2]);
    if (!picture.save(a[0], "PNG")) return fail("cannot write " + a[0]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for text in the artwork
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return fail("render | strip | icon | iconpng");
    const QString verb = args.takeFirst();
    if (verb == "render") return render(args);
    if (verb == "strip") return strip(args);
    if (verb == "icon") return icon(args);
    if (verb == "iconpng") return iconpng(args);
    return fail("unknown command " + verb);
}
