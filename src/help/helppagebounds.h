// What the help viewer lays out at once: bounds on a help page, checked before the viewer is given it.
#pragma once

#include <QString>
#include <QStringView>

namespace pelno {

// Qt lays a rich-text page out in one go on the UI thread, and some pages cost it far more than their
// size suggests: a word it cannot break is laid out again for each line it fills, a table's cells once for
// each width Qt tries (so each table inside a table multiplies the work), and deep nesting costs its style
// rules time at every level. A page past the bounds of a scan of its text is not given to Qt at all;
// within them, a page that leaves Qt to move its elements about is read by Qt (some milliseconds, nothing
// laid out) to tell how deep its tables and lists go. The bounds stand far above the game's own pages (at
// most 2,750 characters, 93 tags, 16 characters without a break, 3 levels, one table deep) and keep the worst
// page within them to a few tens of milliseconds.
class HelpPageBounds {
  public:
    static constexpr qsizetype kLargestPage = 16 * 1024;  // characters of its title and text
    static constexpr int kMostTags = 600;                 // elements, each table cell one
    static constexpr int kLongestLine = 512;              // characters in a row with no space to break at
    static constexpr int kDeepestNesting = 16;            // elements, or lists, inside one another
    static constexpr int kDeepestTables = 2;              // tables inside one another

    // A page as a cheap scan of its text finds it. The scan stops at the first bound passed, so that
    // figure is then only known to be past its bound, and the figures after it are not known. A page
    // within the scan's bounds whose tables and lists the scan cannot be sure of is read by Qt for them.
    struct Measure {
        qsizetype characters = 0;
        int tags = 0;
        int longestLine = 0;
        int depth = 0;       // as the scan nests the page's elements
        int tables = 0;      // tables inside one another, as Qt builds them
        int listLevels = 0;  // lists inside one another, as Qt builds them
    };
    static Measure measure(QStringView title, QStringView text);

    // Empty when the page is within every bound; otherwise what it passes, in words for the player, to
    // follow the page's name: "is too large to show: ...".
    static QString excess(QStringView title, QStringView text);
};

}  // namespace pelno
