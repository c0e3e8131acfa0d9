// The help viewer on any file: the contents, every topic, a missing topic, the links of each page and
// Back, then the last page drawn.
#include <QPushButton>
#include <QString>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>
#include <bit>

#include "fuzzsupport.h"
#include "media/helpfile.h"
#include "media/helpviewer.h"

namespace {

constexpr int kPagesVisited = 12;
constexpr int kLinksFollowed = 4;

void clickLinks(pelno::HelpViewer& viewer) {
    QList<QUrl> links;
    const QTextDocument* page = viewer.browser()->document();
    for (QTextBlock block = page->begin(); block.isValid() && links.size() < kLinksFollowed;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd() && links.size() < kLinksFollowed; ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty()) links << QUrl(href);
        }
    }
    pelno::fuzz::mark(std::bit_width(static_cast<unsigned>(page->blockCount())));
    pelno::fuzz::mark(100 + std::bit_width(static_cast<unsigned>(page->characterCount())));
    pelno::fuzz::mark(200 + static_cast<std::size_t>(page->rootFrame()->childFrames().size()));
    // The page changes under the loop's feet once a link is followed: collect first, then click.
    for (const QUrl& link : links) emit viewer.browser()->anchorClicked(link);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pelno::fuzz::startWidgetApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString name = QString::fromStdString(pelno::fuzz::writeInput(data, size));
    pelno::HelpViewer viewer;
    viewer.showContents(name);
    clickLinks(viewer);
    const QList<int> topics = viewer.helpFile().topics();
    for (qsizetype i = 0; i < std::min<qsizetype>(topics.size(), kPagesVisited); ++i) {
        viewer.showTopic(name, topics[i]);
        pelno::fuzz::require(viewer.currentPage() == topics[i], "a topic of the file was not shown");
        clickLinks(viewer);
    }
    viewer.showTopic(name, topics.isEmpty() ? 1 : topics.back() + 1);
    pelno::fuzz::require(viewer.currentPage() == pelno::HelpFile::kNoPage, "a missing topic was shown");
    clickLinks(viewer);
    for (int i = 0; i < kPagesVisited && viewer.backButton()->isEnabled(); ++i) viewer.backButton()->click();
    (void)viewer.grab();
    return 0;
}
