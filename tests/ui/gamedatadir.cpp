#include "gamedatadir.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <array>
#include <stdexcept>

namespace pelno::test {

namespace {

struct DataPicture {
    const char* name;
    int width, height;
};

// The files the main window and the payout table read, at the sizes of the cabinet's pictures.
constexpr std::array<DataPicture, 13> kDataPictures{{
    {"plna.dat", 349, 33},
    {"plnb.dat", 349, 208},
    {"plnc.dat", 29, 293},
    {"plnd.dat", 30, 69},
    {"plne.dat", 25, 293},
    {"plnf.dat", 349, 33},
    {"plng.dat", 353, 53},
    {"arrow1.dat", 40, 90},
    {"arrow2.dat", 40, 90},
    {"arrow3.dat", 40, 90},
    {"arrow4.dat", 40, 90},
    {"payouts.dat", 157, 101},
    {"payout.dat", 592, 337},
}};

}  // namespace

GameDataDir::GameDataDir() : previous_(QDir::currentPath()) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    const QDir source(QStringLiteral(PELNO_DATA_DIR));
    int hue = 0;
    for (const DataPicture& picture : kDataPictures) {
        const QString name = QString::fromLatin1(picture.name);
        const QString from = source.filePath(name);
        if (QFile::exists(from)) {
            QFile::copy(from, QDir(dir_.path()).filePath(name));
        } else {
            writePicture(name, {picture.width, picture.height}, QColor::fromHsv(hue, 200, 220));
        }
        hue = (hue + 27) % 360;
    }
    // The help file has no stand-in: tests that need it depend on the build's.
    const QString help = QStringLiteral("plnhelp.hlp");
    if (QFile::exists(source.filePath(help)))
        QFile::copy(source.filePath(help), QDir(dir_.path()).filePath(help));
    QDir::setCurrent(dir_.path());
}

GameDataDir::~GameDataDir() {
    QDir::setCurrent(previous_);
}

void GameDataDir::remove(const QString& name) const {
    QFile::remove(QDir(dir_.path()).filePath(name));
}

void GameDataDir::writePicture(const QString& name, QSize size, QColor colour, const char* format) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QImageWriter writer(QDir(dir_.path()).filePath(name), format);
    if (!writer.write(image)) throw std::runtime_error("cannot write " + name.toStdString());
}

void GameDataDir::writeBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(QDir(dir_.path()).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + name.toStdString());
    file.write(bytes);
}

QString screenshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(PELNO_SCREENSHOT_DIR));
    return QDir(QStringLiteral(PELNO_SCREENSHOT_DIR)).filePath(name + QStringLiteral(".png"));
}

}  // namespace pelno::test
