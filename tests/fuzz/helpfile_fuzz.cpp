// The help file reader on any file: loaded with a contents page and topics numbered from 1, or refused
// with a reason; each page within the viewer's bounds, or said to be too large, naming the file.
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include "fuzzsupport.h"
#include "help/helpfile.h"

namespace {

constexpr int kPagesChecked = 64;

// Every link a page holds leads to a page of the file or nowhere.
void followLinks(const pelno::HelpFile& file, const QString& body) {
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = href.globalMatch(body); it.hasNext();) {
        const int target = pelno::HelpFile::linkTarget(QUrl(it.next().captured(1)));
        pelno::fuzz::require(target >= pelno::HelpFile::kNoPage, "a link leads below kNoPage");
        if (target > 0) (void)file.hasTopic(target);
    }
}

// A refused page's reason names the file, as a damaged file's does.
void checkBounds(const pelno::HelpFile& file, int page) {
    const QString why = file.whyNotShown(page);
    pelno::fuzz::require(why.isEmpty() || why.startsWith(u'"' + file.fileName() + u'"'),
                         "a refusal that does not name the file");
    pelno::fuzz::mark(400 + static_cast<std::size_t>(why.isEmpty()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pelno::fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString name = QString::fromStdString(pelno::fuzz::writeInput(data, size));
    pelno::HelpFile file;
    if (!file.load(name)) {
        pelno::fuzz::require(!file.isLoaded() && !file.errorString().isEmpty(), "a refusal without a reason");
        return 0;
    }
    pelno::fuzz::require(file.errorString().isEmpty(), "a loaded file with an error");
    pelno::fuzz::require(!file.title().isEmpty(), "a loaded file without a title");
    followLinks(file, file.contents());
    checkBounds(file, pelno::HelpFile::kContentsPage);
    int checked = 0;
    for (const int topic : file.topics()) {
        pelno::fuzz::require(topic > 0 && file.hasTopic(topic), "a topic numbered below 1");
        followLinks(file, file.topicText(topic));
        // Each check has Qt read the page: a file of 170,000 small pages would take the fuzzer's whole
        // time limit, where the viewer reads one page at a time.
        if (checked++ < kPagesChecked) checkBounds(file, topic);
    }
    return 0;
}
