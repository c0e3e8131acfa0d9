// The scan of a help page: its tags read the way Qt's rich-text reader reads them, so that nothing it
// takes for a tag is missed, and its elements kept on a stack as Qt nests them. Where the page leaves Qt
// to move elements about, the scan cannot be sure of its tables and lists, and Qt's own reading counts
// them.
#include "help/helppagebounds.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVarLengthArray>
#include <algorithm>
#include <initializer_list>

#include "help/textonly.h"

namespace pelno {

namespace {

bool named(QStringView name, std::initializer_list<const char*> names) {
    for (const char* one : names)
        if (name.compare(QLatin1StringView(one), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Where Qt starts a new line of its own accord.
bool breaksLine(QStringView name) {
    return named(name,
                 {"br", "p",  "div", "li", "ul", "ol", "dl", "dt", "dd",  "table",      "tr",     "td",
                  "th", "h1", "h2",  "h3", "h4", "h5", "h6", "hr", "pre", "blockquote", "center", "caption"});
}

class Scan {
  public:
    explicit Scan(QStringView text) : text_(text) {}

    HelpPageBounds::Measure run(QStringView title) {
        measure_.characters = title.size() + text_.size();
        if (measure_.characters > HelpPageBounds::kLargestPage) return measure_;
        for (const QChar c : title) addCharacter(c);
        endLine();
        while (pos_ < text_.size() && !passed()) {
            const QChar c = text_[pos_++];
            if (c == u'<')
                tag();
            else
                addCharacter(c);
        }
        return measure_;
    }

    // Whether the page did something whose outcome Qt decides in ways the scan does not follow: a cell,
    // row or list item out of its place, a paragraph inside a paragraph, a style, a name spelt with an
    // entity or letters past ASCII. Then the scan's tables and lists may be wrong either way.
    bool unsure() const { return unsure_; }

  private:
    bool passed() const {
        return measure_.tags > HelpPageBounds::kMostTags ||
               measure_.longestLine > HelpPageBounds::kLongestLine ||
               measure_.depth > HelpPageBounds::kDeepestNesting;
    }

    bool at(QChar c, qsizetype ahead = 0) const {
        return pos_ + ahead < text_.size() && text_[pos_ + ahead] == c;
    }
    void eatSpace() {
        while (pos_ < text_.size() && text_[pos_].isSpace() && text_[pos_] != QChar::ParagraphSeparator)
            ++pos_;
    }

    // Only the plain spaces count as places to break: whatever else Qt breaks at makes lines shorter.
    void addCharacter(QChar c) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v') {
            endLine();
            return;
        }
        ++line_;
        if (line_ > measure_.longestLine) measure_.longestLine = line_;
    }
    void endLine() { line_ = 0; }

    // One word as Qt reads a tag name or an attribute: quoted, or up to a space or a mark that ends it.
    // Entities inside it leave its end where it is; the word is given as written.
    QStringView word() {
        const qsizetype from = pos_;
        if (at(u'"') || at(u'\'')) {
            const QChar quote = text_[pos_++];
            while (pos_ < text_.size()) {
                const QChar c = text_[pos_++];
                // Qt lets a backslash keep a single quote inside.
                if (c == quote && (quote == u'"' || text_[pos_ - 2] != u'\\'))
                    return text_.sliced(from + 1, pos_ - from - 2);
            }
            return text_.sliced(from + 1);
        }
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == u'>' || (c == u'/' && at(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace()) break;
            ++pos_;
        }
        return text_.sliced(from, pos_ - from);
    }

    void attributes() {
        while (pos_ < text_.size()) {
            eatSpace();
            if (at(u'>') || at(u'/')) break;
            const QStringView name = word();
            if (name.isEmpty()) break;
            // A style may lay out any element as a list, or indent one.
            if (!plain(name) || named(name, {"style"})) unsure_ = true;
            eatSpace();
            if (at(u'=')) {
                ++pos_;
                eatSpace();
                (void)word();
            }
        }
    }

    // After "<".
    void tag() {
        eatSpace();
        if (at(u'!')) {
            ++pos_;
            if (at(u'-') && at(u'-', 1)) {
                const qsizetype end = text_.indexOf(u"-->", pos_ + 2);
                pos_ = end < 0 ? text_.size() : end + 3;
            } else {
                skipPast(u'>');
            }
            return;
        }
        if (at(u'/')) {
            ++pos_;
            const QStringView name = word().trimmed();
            skipPast(u'>');
            if (breaksLine(name)) endLine();
            if (!plain(name)) unsure_ = true;
            close(name);
            return;
        }

        const QStringView name = word();
        ++measure_.tags;
        if (pos_ < text_.size() && text_[pos_].isSpace()) attributes();
        bool closed = false;
        for (; pos_ < text_.size() && text_[pos_] != u'>'; ++pos_)
            if (text_[pos_] == u'/') closed = true;
        ++pos_;
        if (breaksLine(name)) endLine();
        if (name.isEmpty() || named(name, {"br", "hr", "img", "meta"})) return;
        if (closed) {
            // Closed at once, it still moves where Qt is in the page if it is one that Qt moves.
            if (named(name, {"p", "li", "td", "th", "tr", "thead", "tbody", "tfoot", "caption", "dd", "dt",
                             "body"}))
                unsure_ = true;
            return;
        }
        open(name);
    }

    // A name that Qt and the scan read alike: ASCII, no entity.
    static bool plain(QStringView name) {
        for (const QChar c : name)
            if (c.unicode() > 0x7F || c == u'&') return false;
        return true;
    }

    bool onStack(std::initializer_list<const char*> names) const {
        return std::any_of(stack_.cbegin(), stack_.cend(),
                           [&](QStringView open) { return named(open, names); });
    }

    void skipPast(QChar c) {
        while (pos_ < text_.size() && text_[pos_++] != c) {
        }
    }

    QStringView top() const { return stack_.isEmpty() ? QStringView() : stack_.back(); }

    void open(QStringView name) {
        if (!plain(name)) {
            // An entity may spell any name, a cell's among them: taken as a cell that brings its own table.
            unsure_ = true;
            push(u"table");
            push(u"tr");
            push(name);
            return;
        }
        if (named(name, {"style", "body"}) || (named(name, {"p"}) && onStack({"p"})) ||
            (named(name, {"li"}) && !onStack({"ul", "ol"})))
            unsure_ = true;
        if (named(name, {"p", "li"}) && named(top(), {"p", "li"}) &&
            name.compare(top(), Qt::CaseInsensitive) == 0)
            stack_.pop_back();
        if (named(name, {"td", "th", "tr"}) && named(top(), {"td", "th"})) stack_.pop_back();
        if (named(name, {"tr"}) && named(top(), {"tr"})) stack_.pop_back();
        // Qt puts a table and a row around a cell that came without them, or moves it up to a row.
        if (named(name, {"td", "th"}) && !named(top(), {"tr"})) {
            unsure_ = true;
            push(u"table");
            push(u"tr");
        }
        if (named(name, {"tr"}) && !named(top(), {"table", "thead", "tbody", "tfoot"})) {
            unsure_ = true;
            push(u"table");
        }
        if ((named(name, {"thead", "tbody", "tfoot", "caption"}) && !named(top(), {"table"})) ||
            (named(name, {"dd"}) && !named(top(), {"dt", "dl"})) ||
            (named(name, {"dt"}) && !named(top(), {"dl"})))
            unsure_ = true;
        push(name);
    }

    void push(QStringView name) {
        stack_.push_back(name);
        measure_.depth = std::max(measure_.depth, static_cast<int>(stack_.size()));
        int tables = 0;
        int lists = 0;
        for (const QStringView open : stack_) {
            tables += named(open, {"table"}) ? 1 : 0;
            lists += named(open, {"ul", "ol"}) ? 1 : 0;
        }
        measure_.tables = std::max(measure_.tables, tables);
        measure_.listLevels = std::max(measure_.listLevels, lists);
    }

    // As Qt closes: to the nearest element of that name, through whatever is open inside it; a close
    // that matches nothing open is left alone.
    void close(QStringView name) {
        if (name.isEmpty()) return;
        for (qsizetype i = stack_.size() - 1; i >= 0; --i) {
            if (stack_[i].compare(name, Qt::CaseInsensitive) == 0) {
                stack_.resize(i);
                return;
            }
        }
    }

    QStringView text_;
    qsizetype pos_ = 0;
    int line_ = 0;
    bool unsure_ = false;
    QVarLengthArray<QStringView, HelpPageBounds::kDeepestNesting + 4> stack_;
    HelpPageBounds::Measure measure_;
};

int tablesInside(const QTextFrame* frame) {
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames()) deepest = std::max(deepest, tablesInside(child));
    return deepest + (qobject_cast<const QTextTable*>(frame) != nullptr ? 1 : 0);
}

// Qt moves and closes elements of a page in more ways than a scan can follow (a cell outside a row is
// taken out of the paragraph it stood in, so the paragraph's end no longer closes its table), and the
// tables are where a mistake costs seconds. So those of a page the scan is not sure of are counted on
// Qt's own reading, which within the scan's bounds takes some milliseconds; nothing is laid out or loaded
// for it.
void readAsQtDoes(QStringView text, HelpPageBounds::Measure& measure) {
    TextOnlyDocument document;
    document.setHtml(text.toString());
    measure.tables = tablesInside(document.rootFrame());
    measure.listLevels = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (const QTextList* list = block.textList())
            measure.listLevels = std::max(measure.listLevels, list->format().indent());
}

}  // namespace

HelpPageBounds::Measure HelpPageBounds::measure(QStringView title, QStringView text) {
    Scan scan(text);
    Measure measure = scan.run(title);
    if (scan.unsure() && measure.characters <= kLargestPage && measure.tags <= kMostTags &&
        measure.longestLine <= kLongestLine && measure.depth <= kDeepestNesting)
        readAsQtDoes(text, measure);
    return measure;
}

QString HelpPageBounds::excess(QStringView title, QStringView text) {
    const Measure m = measure(title, text);
    if (m.characters > kLargestPage)
        return QStringLiteral("is too large to show: %1 characters, where a page may have %2")
            .arg(m.characters)
            .arg(kLargestPage);
    if (m.tags > kMostTags)
        return QStringLiteral("has too many parts to show: more than %1 tags").arg(kMostTags);
    if (m.longestLine > kLongestLine)
        return QStringLiteral("has a line too long to show: more than %1 characters without a space")
            .arg(kLongestLine);
    if (m.depth > kDeepestNesting || m.listLevels > kDeepestNesting)
        return QStringLiteral("nests too deep to show: more than %1 levels").arg(kDeepestNesting);
    if (m.tables > kDeepestTables)
        return QStringLiteral("nests tables too deep to show: more than %1 tables inside one another")
            .arg(kDeepestTables);
    return {};
}

}  // namespace pelno
