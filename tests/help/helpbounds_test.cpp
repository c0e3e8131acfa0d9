// Pages too large to lay out at once: the scan that finds them, its bounds, and what the viewer and the
// What's This pop-ups show for them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>

#include "help/commondialog.h"
#include "help/helpfile.h"
#include "help/helppagebounds.h"
#include "help/helpviewer.h"
#include "help/whatsthis.h"
#include "helptestsupport.h"
#include "support/whatsthisquery.h"
#include "ui/qtprinters.h"

namespace pelno {
namespace {

using test::OwnDataDir;
using Bounds = HelpPageBounds;

QString repeated(const QString& piece, int times) {
    QString out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

QString nested(const QString& open, const QString& inside, const QString& close, int depth) {
    return repeated(open, depth) + inside + repeated(close, depth);
}

struct Scanned {
    const char* text;
    int tags;
    int longestLine;
    int depth;
    int tables;
};

TEST(HelpPageScan, ReadsTagsAsQtReadsThem) {
    const Scanned cases[] = {
        {"<p>PelnoSlot v1.03</p>", 1, 9, 1, 0},
        {"<ul><li>one<li>two<li>three</ul>", 4, 5, 2, 0},
        {"<p>one<p>two<p>three", 3, 5, 1, 0},
        {"<table><tr><td>1<td>2<tr><td>3</table>", 6, 1, 3, 1},
        {"<td>a cell alone", 1, 5, 3, 1},              // Qt puts a table and a row around it
        {"<table><td>cell</td></table>", 2, 4, 4, 1},  // inside a table too, where the outer one has no rows
        {"<table><tr><td><table><tr><td>x</table></table>", 6, 1, 6, 2},
        {"<!-- <table><table> -->text", 0, 4, 0, 0},
        {"<!DOCTYPE html><p>x", 1, 1, 1, 0},
        {"<p title=\"a > b <table>\">quoted</p>", 1, 6, 1, 0},
        {"<p title='it\\'s <table>'>escaped</p>", 1, 7, 1, 0},
        {"<br><hr><img src=\"x\">", 3, 0, 0, 0},
        {"<b/>closed<span />too", 2, 9, 0, 0},
        {"1 < 2 and 3", 1, 1, 1, 0},  // Qt reads "< 2 and 3" as a tag named "2" that never ends
        {"<b><i>crossed</b></i>", 2, 7, 2, 0},
        {"<p><a h</p>x", 2, 1, 1, 0},  // a slash before the tag's end closes it, wherever it stands
        {"<b / >x<i>y", 2, 2, 1, 0},
        {"<TABLE><TR><TD>upper</td></tr></table>", 3, 5, 3, 1},
        {"x<b>yy</b>z and<br>more", 2, 4, 1, 0},  // inline tags do not break a word
        {"one&nbsp;two", 0, 12, 0, 0},            // nor does a no-break space
        {"<t&#100;>spelt", 1, 5, 3, 1},           // an entity may spell a cell
    };
    for (const Scanned& c : cases) {
        SCOPED_TRACE(c.text);
        const Bounds::Measure m = Bounds::measure(u"", QString::fromUtf8(c.text));
        EXPECT_EQ(m.tags, c.tags);
        EXPECT_EQ(m.longestLine, c.longestLine);
        EXPECT_EQ(m.depth, c.depth);
        EXPECT_EQ(m.tables, c.tables);
    }
    // The title is part of the page: its words are lines like any other.
    const Bounds::Measure titled = Bounds::measure(u"Winner sign", u"<p>ok</p>");
    EXPECT_EQ(titled.characters, 20);
    EXPECT_EQ(titled.longestLine, 6);
}

// Pages, most of which put Qt's tree together in unusual ways. Their tables and lists are counted as Qt
// builds them, and a page Qt would nest past a bound is refused. The last one fooled a scan of the text
// alone: the header cell is taken out of the paragraph, so the paragraph's end leaves its table open.
struct Nesting {
    QString page;
    int tables;
    int listLevels;
};

TEST(HelpPageScan, CountsTablesAndListsAsQtBuildsThem) {
    const QString cell = QStringLiteral("<table border=1><tr><td>");
    const Nesting cases[] = {
        // Well formed: counted by the scan alone.
        {QStringLiteral("<table><tr><td><ul><li>x</li><li><ol><li>y</ol></ul></td></tr></table>"), 1, 2},
        {QStringLiteral("<div><table><tbody><tr><th>a</th><td><table><tr><td>b</td></tr></table></td></tr></"
                        "tbody></table></div>"),
         2, 0},
        {nested(cell, QStringLiteral("x"), QStringLiteral("</td></tr></table>"), 2), 2, 0},
        {nested(QStringLiteral("<table><td>"), QStringLiteral("x"), QString(), 1), 1, 0},
        {repeated(QStringLiteral("<table><tr><td><b><caption></b><td>x"), 2), 3, 0},
        {repeated(QStringLiteral("<table><tr><td><b><tr></b><td>x"), 2), 2, 0},
        {repeated(QStringLiteral("<td>x</tr>"), 2), 2, 0},
        {repeated(QStringLiteral("<tr><td>x</table>"), 2), 1, 0},
        {repeated(QStringLiteral("<table><tr><td><div><td>x</div>"), 2), 2, 0},
        {repeated(QStringLiteral("<table><tr><td><b><p>x<td>y</b></p>"), 2), 2, 0},
        {QStringLiteral("<ul>") + repeated(QStringLiteral("<li>item"), 30) + QStringLiteral("</ul>"), 0, 1},
        {nested(QStringLiteral("<ul><li>x"), QString(), QStringLiteral("</ul>"), 6), 0, 6},
        {repeated(QStringLiteral("<ul><li>x<p><b></ul>"), 6), 0, 1},
        {repeated(QStringLiteral("<ol><li>x<li><ul><li>y</li></ol>"), 6), 0, 2},
        {repeated(QStringLiteral("<dl><dt>a<dd>b"), 4), 0, 0},
        {repeated(QStringLiteral("<ol><li>x<t&#100;>y"), 2), 1, 1},
        {repeated(QStringLiteral("<table><tr><td title=\"</td></tr></table>\">x"), 2), 2, 0},
        {repeated(QStringLiteral("<table><tr><td title='x\\'</td></tr></table>'>x"), 2), 2, 0},
        {repeated(QStringLiteral("<table><tr><td/>x"), 2), 2, 0},
        {repeated(QStringLiteral("< table><tr><td>x"), 2), 2, 0},
        {repeated(QStringLiteral("<\"table\"><tr><td>x"), 2), 2, 0},
        {repeated(QStringLiteral("<table\n><tr\n><td\n>x"), 2), 2, 0},
        {repeated(QStringLiteral("<table><tr><td>x<!-- </table> -->"), 2), 2, 0},
        {QStringLiteral("<p><th><td></p><table>\n<tr><th><table>\n<tr><th"), 3, 0},
    };
    for (const Nesting& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        const Bounds::Measure m = Bounds::measure(u"", c.page);
        EXPECT_EQ(m.tables, c.tables);
        EXPECT_EQ(m.listLevels, c.listLevels);
        EXPECT_EQ(Bounds::excess(u"", c.page).isEmpty(), c.tables <= Bounds::kDeepestTables);
    }
}

struct PastABound {
    const char* bound;
    QString within;
    QString past;
    QString says;
};

TEST(HelpPageBounds, EachBoundIsAFirmLine) {
    const QString title = QStringLiteral("Pays");
    const QString word = QStringLiteral("<p>%1</p>");
    const QString div = QStringLiteral("<div>");
    const QString table = QStringLiteral("<table><tr><td>");
    const PastABound cases[] = {
        {"size", repeated(QStringLiteral("PelnoSlot "), 2000).left(Bounds::kLargestPage - 4),
         repeated(QStringLiteral("PelnoSlot "), 2000).left(Bounds::kLargestPage - 3),
         QStringLiteral("is too large to show: 16385 characters, where a page may have 16384")},
        {"tags", repeated(QStringLiteral("<td>1</td>"), Bounds::kMostTags),
         repeated(QStringLiteral("<td>1</td>"), Bounds::kMostTags + 1),
         QStringLiteral("has too many parts to show: more than 600 tags")},
        {"line", word.arg(QString(Bounds::kLongestLine, u'x')),
         word.arg(QString(Bounds::kLongestLine + 1, u'x')),
         QStringLiteral("has a line too long to show: more than 512 characters without a space")},
        {"depth", repeated(div, Bounds::kDeepestNesting), repeated(div, Bounds::kDeepestNesting + 1),
         QStringLiteral("nests too deep to show: more than 16 levels")},
        {"tables", repeated(table, Bounds::kDeepestTables), repeated(table, Bounds::kDeepestTables + 1),
         QStringLiteral("nests tables too deep to show: more than 2 tables inside one another")},
        // Qt's list levels: a style sheet can set them, with no nesting for the scan to see.
        {"lists", QStringLiteral("<ul style=\"-qt-list-indent: 16\"><li>x</ul>"),
         QStringLiteral("<ul style=\"-qt-list-indent: 17\"><li>x</ul>"),
         QStringLiteral("nests too deep to show: more than 16 levels")},
    };
    for (const PastABound& c : cases) {
        SCOPED_TRACE(c.bound);
        EXPECT_EQ(Bounds::excess(title, c.within), QString());
        EXPECT_EQ(Bounds::excess(title, c.past), c.says);
    }
}

// The bounds stand far above every page of the game's own help.
TEST(HelpPageBounds, TheGamesPagesStandFarInside) {
    HelpFile file;
    ASSERT_TRUE(file.load(test::builtHelpFile())) << file.errorString().toStdString();
    QList<int> pages = file.topics();
    pages.prepend(HelpFile::kContentsPage);
    for (const int page : pages) {
        SCOPED_TRACE(page);
        const bool contents = page == HelpFile::kContentsPage;
        const Bounds::Measure m = Bounds::measure(contents ? file.title() : file.topicTitle(page),
                                                  contents ? file.contents() : file.topicText(page));
        EXPECT_LE(m.characters * 5, Bounds::kLargestPage);
        EXPECT_LE(m.tags * 6, Bounds::kMostTags);
        EXPECT_LE(m.longestLine * 10, Bounds::kLongestLine);
        EXPECT_LE(m.depth * 4, Bounds::kDeepestNesting);
        EXPECT_LE(m.tables, 1);
        EXPECT_EQ(file.whyNotShown(page), QString());
    }
}

// The pages that froze the game window, each in a help file of its own within the reader's 4 MB: a
// contents page of one 3 MB line, About in 20,000 tables inside one another, a page of 50,000 lists
// inside one another. The file's other pages are small.
struct LargePage {
    const char* file;
    int page;
    QString body;
};

QByteArray helpFileWith(const LargePage& large) {
    const auto body = [&](int page, const char* small) {
        return page == large.page ? large.body : QString::fromUtf8(small);
    };
    return (QStringLiteral("PELNOHELP 1\n== contents PelnoSlot Help\n") +
            body(HelpFile::kContentsPage, "<p><a href=\"topic:230\">BET</a></p>") +
            QStringLiteral("\n== 280 About PelnoSlot\n") + body(280, "<p>v1.03</p>") +
            QStringLiteral("\n== 240 PULL\n") + body(240, "<p>Spins the reels.</p>") +
            QStringLiteral("\n== 230 BET\n<p>Adds one coin to the bet.</p>\n"))
        .toUtf8();
}

class LargePages : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(here.isValid());
        for (const LargePage& large : pages) {
            const QByteArray bytes = helpFileWith(large);
            ASSERT_LT(bytes.size(), 4 * 1024 * 1024) << large.file;
            ASSERT_TRUE(here.write(QString::fromUtf8(large.file), bytes));
        }
        CommonDialog::setWindowHost({});
    }
    void TearDown() override { delete CommonDialog::viewer(); }

    OwnDataDir here;
    const LargePage pages[3] = {
        {"line.hlp", HelpFile::kContentsPage,
         QStringLiteral("<p>") + QString(3 << 20, u'x') + QStringLiteral("</p>")},
        {"tables.hlp", 280,
         nested(QStringLiteral("<table><tr><td>"), QStringLiteral("PelnoSlot v1.03"),
                QStringLiteral("</td></tr></table>"), 20000)},
        {"lists.hlp", 240,
         nested(QStringLiteral("<ul><li>"), QStringLiteral("PULL"), QStringLiteral("</li></ul>"), 50000)},
    };
};

TEST_F(LargePages, TheViewerTellsWhyAndShowsTheRest) {
    const QString says[] = {
        QStringLiteral("\"line.hlp\" is damaged: the contents page at line 2 is too large to show: 3145749 "
                       "characters, where a page may have 16384."),
        QStringLiteral(
            "\"tables.hlp\" is damaged: topic 280 at line 4 is too large to show: 660030 characters, "
            "where a page may have 16384."),
        QStringLiteral(
            "\"lists.hlp\" is damaged: topic 240 at line 6 is too large to show: 900008 characters, "
            "where a page may have 16384."),
    };
    for (int i = 0; i < 3; ++i) {
        const LargePage& large = pages[i];
        SCOPED_TRACE(large.file);
        CommonDialog dialog;
        dialog.setHelpFile(QString::fromUtf8(large.file));
        dialog.setHelpCommand(CommonDialog::kHelpContext);
        dialog.setHelpContext(230);
        HelpViewer* viewer = dialog.ShowHelp();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->currentPage(), 230);

        dialog.setHelpCommand(large.page == HelpFile::kContentsPage ? CommonDialog::kHelpContents
                                                                    : CommonDialog::kHelpContext);
        dialog.setHelpContext(large.page);
        dialog.ShowHelp();
        EXPECT_EQ(viewer->browser()->toPlainText(), QStringLiteral("Help is not available\n") + says[i]);
        EXPECT_EQ(viewer->currentPage(), HelpFile::kNoPage);
        EXPECT_TRUE(viewer->contentsButton()->isEnabled());
        // The window keeps no title from a contents page it does not show.
        EXPECT_EQ(viewer->windowTitle(), large.page == HelpFile::kContentsPage
                                             ? QStringLiteral("Help")
                                             : QStringLiteral("PelnoSlot Help"));

        // Back leads to the page before, as ever.
        ASSERT_TRUE(viewer->backButton()->isEnabled());
        viewer->backButton()->click();
        EXPECT_EQ(viewer->currentPage(), 230);
        EXPECT_TRUE(viewer->browser()->toPlainText().startsWith(QStringLiteral("BET\n")));
        delete viewer;
    }
}

TEST_F(LargePages, WhatsThisGivesNoHelpForThem) {
    for (const char* file : {"tables.hlp", "lists.hlp"}) {
        SCOPED_TRACE(file);
        QWidget window;
        auto* pull = new QPushButton(QStringLiteral("&PULL"), &window);
        pull->setProperty(WhatsThis::kHelpIdProperty, 240);
        auto* title = new QLabel(QStringLiteral("PelnoSoft SlotMachine"), &window);
        title->setProperty(WhatsThis::kHelpIdProperty, 280);
        auto* bet = new QPushButton(QStringLiteral("&BET"), &window);
        bet->setProperty(WhatsThis::kHelpIdProperty, 230);
        installWhatsThis(&window, QString::fromUtf8(file));
        const bool tables = QByteArray(file) == "tables.hlp";
        EXPECT_EQ(test::asked(pull) == WhatsThis::noHelpText(), !tables);
        EXPECT_EQ(test::asked(title) == WhatsThis::noHelpText(), tables);
        EXPECT_EQ(test::asked(bet),
                  QStringLiteral("<qt><p><b>BET</b></p><p>Adds one coin to the bet.</p></qt>"));
    }
}

}  // namespace
}  // namespace pelno
