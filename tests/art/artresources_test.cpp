// The pictures compiled into the program: sizes, the reel strips tile by tile, and the 16-colour icon.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QString>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPitch = 79.35;
constexpr int kTiles = 37;

// Tiles 0 to 36 of each strip, by picture; "light2" is the doubled bolt of reel 4.
const std::array<std::string, kTiles> kStripA = {
    "ace",    "jackpot", "bar", "king",   "grape", "cross",  "cherry", "grape",  "queen", "jackpot",
    "cherry", "light",   "bar", "dollar", "queen", "cherry", "grape",  "ace",    "king",  "king",
    "ace",    "queen",   "bar", "king",   "light", "cherry", "grape",  "dollar", "king",  "queen",
    "cherry", "dollar",  "bar", "dollar", "queen", "light",  "grape"};
const std::array<std::string, kTiles> kStripB = {
    "ace",    "jackpot", "bar",  "king",   "grape", "cross",  "cherry", "grape",  "queen", "jackpot",
    "cherry", "light",   "wild", "dollar", "queen", "cherry", "grape",  "ace",    "king",  "king",
    "ace",    "queen",   "bar",  "king",   "light", "cherry", "grape",  "dollar", "king",  "queen",
    "cherry", "dollar",  "bar",  "double", "queen", "grape",  "light2"};

// First pixel row of strip position i.
int edge(int i) {
    return static_cast<int>(std::lround(kPitch * i));
}

QImage load(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
}

bool rowsEqual(const QImage& a, int firstA, const QImage& b, int firstB, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, firstA + r) != b.pixel(x, firstB + r)) return false;
    return true;
}

bool tilesEqual(const QImage& a, int i, const QImage& b, int j) {
    return rowsEqual(a, edge(i), b, edge(j), edge(i + 1) - edge(i));
}

struct Picture {
    const char* path;
    int width;
    int height;
};

TEST(ArtResources, EveryPictureHasItsSizeAndCoversItWhole) {
    const Picture pictures[] = {
        {":/pelno/stripa.png", 78, 3174},      {":/pelno/stripb.png", 78, 3174},
        {":/pelno/illustration.png", 74, 116}, {":/pelno/icon32.png", 32, 32},
        {":/pelno/icon16.png", 16, 16},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path);
        const QImage image = load(p.path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), p.width);
        EXPECT_EQ(image.height(), p.height);
    }
    for (const char* path : {":/pelno/stripa.png", ":/pelno/stripb.png", ":/pelno/illustration.png"}) {
        SCOPED_TRACE(path);
        const QImage image = load(path);
        bool opaque = true;
        for (int y = 0; y < image.height() && opaque; ++y)
            for (int x = 0; x < image.width(); ++x) opaque = opaque && qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(opaque);
    }
}

TEST(ArtResources, StripEndsShowWhatTheirTopShows) {
    for (const char* path : {":/pelno/stripa.png", ":/pelno/stripb.png"}) {
        SCOPED_TRACE(path);
        const QImage strip = load(path);
        ASSERT_EQ(strip.height(), edge(kTiles + 3));
        EXPECT_TRUE(rowsEqual(strip, 0, strip, edge(kTiles), strip.height() - edge(kTiles)));
    }
}

TEST(ArtResources, ReelFourDiffersOnlyInItsFourTiles) {
    const QImage a = load(":/pelno/stripa.png");
    const QImage b = load(":/pelno/stripb.png");
    for (int i = 0; i < kTiles; ++i) {
        const bool changed = i == 12 || i == 33 || i == 35 || i == 36;
        EXPECT_EQ(tilesEqual(a, i, b, i), !changed) << "tile " << i;
    }
    EXPECT_TRUE(rowsEqual(a, edge(kTiles), b, edge(kTiles), a.height() - edge(kTiles)));
}

// Tiles of one height are compared pixel for pixel: same picture, same pixels; another picture, others.
TEST(ArtResources, TilesFollowTheStripListings) {
    struct Tile {
        const QImage* strip;
        int position;
        const std::string* name;
    };
    const QImage a = load(":/pelno/stripa.png");
    const QImage b = load(":/pelno/stripb.png");
    std::vector<Tile> tiles;
    for (int i = 0; i < kTiles; ++i) tiles.push_back({&a, i, &kStripA[static_cast<std::size_t>(i)]});
    for (int i = 0; i < kTiles; ++i) tiles.push_back({&b, i, &kStripB[static_cast<std::size_t>(i)]});
    int compared = 0;
    for (std::size_t s = 0; s < tiles.size(); ++s) {
        for (std::size_t t = s + 1; t < tiles.size(); ++t) {
            const Tile& x = tiles[s];
            const Tile& y = tiles[t];
            if (edge(x.position + 1) - edge(x.position) != edge(y.position + 1) - edge(y.position)) continue;
            ++compared;
            EXPECT_EQ(tilesEqual(*x.strip, x.position, *y.strip, y.position), *x.name == *y.name)
                << *x.name << " at " << x.position << ", " << *y.name << " at " << y.position;
        }
    }
    EXPECT_GT(compared, 1000);
}

// A faint line closes every tile, so neighbouring pictures never run into each other.
TEST(ArtResources, EveryTileEndsInAFaintLine) {
    for (const char* path : {":/pelno/stripa.png", ":/pelno/stripb.png"}) {
        const QImage strip = load(path);
        for (int i = 0; i < kTiles + 3; ++i) {
            const int row = edge(i + 1) - 1;
            for (int x = 0; x < strip.width(); ++x) {
                const int grey = qGray(strip.pixel(x, row));
                ASSERT_TRUE(grey > 150 && grey < 235)
                    << path << " tile " << i << " x " << x << " grey " << grey;
            }
        }
    }
}

bool isStandardColour(QRgb c) {
    static const QSet<QRgb> standard = {
        0xff000000, 0xff000080, 0xff008000, 0xff008080, 0xff800000, 0xff800080, 0xff808000, 0xffc0c0c0,
        0xff808080, 0xff0000ff, 0xff00ff00, 0xff00ffff, 0xffff0000, 0xffff00ff, 0xffffff00, 0xffffffff};
    return standard.contains(c);
}

TEST(ArtResources, IconsUseTheSixteenStandardColoursAndAClearGround) {
    for (const char* path : {":/pelno/icon32.png", ":/pelno/icon16.png"}) {
        SCOPED_TRACE(path);
        const QImage icon = load(path);
        QSet<QRgb> used;
        int clear = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb c = icon.pixel(x, y);
                if (qAlpha(c) == 0) {
                    ++clear;
                    continue;
                }
                EXPECT_TRUE(isStandardColour(c)) << x << "," << y << " " << std::hex << c;
                used.insert(c);
            }
        }
        EXPECT_GT(clear, 0);
        EXPECT_GE(used.size(), 5);
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    }
}

// The icon file holds the same two pictures, as 16-colour images with a mask.
TEST(ArtResources, IconFileHoldsBothSizes) {
    QImageReader reader(QStringLiteral(PELNO_ICON_FILE), "ico");
    ASSERT_EQ(reader.imageCount(), 2) << qPrintable(reader.errorString());
    const char* pngs[] = {":/pelno/icon32.png", ":/pelno/icon16.png"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage fromFile = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage png = load(pngs[i]);
        ASSERT_EQ(fromFile.size(), png.size()) << pngs[i];
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                const QRgb f = fromFile.pixel(x, y);
                const QRgb p = png.pixel(x, y);
                if (qAlpha(p) == 0)
                    EXPECT_EQ(qAlpha(f), 0) << pngs[i] << " " << x << "," << y;
                else
                    EXPECT_EQ(f, p) << pngs[i] << " " << x << "," << y;
            }
        }
    }
}

}  // namespace
