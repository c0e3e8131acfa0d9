// Pictures read from files by bare name in the current directory, their kind told by their content.
#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <stdexcept>

namespace pelno {

class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PictureLoader {
  public:
    // The picture in the file (BMP, ICO, PNG or any other kind Qt reads), whatever the file's name
    // ends with; throws PictureError when the file is missing or holds no picture.
    static QImage load(const QString& fileName);

    // As load, but nothing instead of an error: the caller keeps the picture it had.
    static std::optional<QImage> tryLoad(const QString& fileName);
};

}  // namespace pelno
