#include "media/pictureloader.h"

#include <QFileInfo>
#include <QImageReader>

namespace pelno {

QImage PictureLoader::load(const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) throw PictureError("no file " + fileName.toStdString());
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull()) throw PictureError("no picture in " + fileName.toStdString());
    return picture;
}

std::optional<QImage> PictureLoader::tryLoad(const QString& fileName) {
    try {
        return load(fileName);
    } catch (const PictureError&) {
        return std::nullopt;
    }
}

}  // namespace pelno
