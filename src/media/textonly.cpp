#include "media/textonly.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <mutex>
#include <string>

#include "media/datafile.h"

namespace pelno {

void keepRichTextToItself() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Every document without a provider of its own asks this one first: the help viewer's, and the
        // What's This pop-ups', which nothing else reaches.
        QTextDocument::setDefaultResourceProvider([](const QUrl& url) -> QVariant {
            std::string name = url.toString().toStdString();
            if (name.size() > 80) name = name.substr(0, 77) + "...";
            sayOnce("resource:" + name, "help text refers to \"" + name +
                                            "\", which is not loaded: help shows only its own pages");
            // An empty picture rather than nothing: given nothing, Qt would read a picture by its name.
            static const QImage blank = [] {
                QImage image(1, 1, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
                return image;
            }();
            return blank;
        });
    });
}

}  // namespace pelno
