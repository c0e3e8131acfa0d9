// Pictures read by content and by bare name; missing files and files that hold no picture.
#include "media/pictureloader.h"

#include <gtest/gtest.h>

#include "gamedatadir.h"

namespace pelno {
namespace {

TEST(PictureLoader, ReadsBitmapsIconsAndPngWhateverTheirName) {
    const test::GameDataDir dir;
    struct Case {
        const char* format;
        QSize size;
    };
    for (const Case c : {Case{"BMP", {40, 90}}, Case{"PNG", {17, 5}}, Case{"ICO", {32, 32}}}) {
        dir.writePicture(QStringLiteral("picture.dat"), c.size, Qt::red, c.format);
        const QImage picture = PictureLoader::load(QStringLiteral("picture.dat"));
        EXPECT_EQ(picture.size(), c.size) << c.format;
        EXPECT_EQ(picture.pixelColor(0, 0).rgb(), QColor(Qt::red).rgb()) << c.format;
    }
}

TEST(PictureLoader, AMissingFileOrOneWithoutAPictureFails) {
    const test::GameDataDir dir;
    dir.writeBytes(QStringLiteral("text.dat"), "this is no picture at all");
    dir.writeBytes(QStringLiteral("empty.dat"), "");
    for (const char* name : {"missing.dat", "text.dat", "empty.dat"}) {
        EXPECT_THROW(PictureLoader::load(QString::fromLatin1(name)), PictureError) << name;
        EXPECT_FALSE(PictureLoader::tryLoad(QString::fromLatin1(name)).has_value()) << name;
    }
    EXPECT_TRUE(PictureLoader::tryLoad(QStringLiteral("plna.dat")).has_value());
}

}  // namespace
}  // namespace pelno
