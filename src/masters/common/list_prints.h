#pragma once
// Printed record lists on landscape pages: a boxed page header (company
// name, title, date and time of the edition, page number) and the records as
// boxes of two text lines, a new page once the line position passes the page
// limit. Positions are twips from the top left corner of the printable page.
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/print/surface.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace masters {

struct ListPageHeader {
    double boxRight = 16000;
    QString font = QStringLiteral("Times New Roman");
    QString title;
    double pageLabelX = 14000;
    double pageNumberX = 15000;
    bool columnRules = false;   // vertical rules of the telephone directory
};

// Title box from (100, 100) to (boxRight, 500); the company name at
// (200, 200) and the title at (6000, 200) in bold 13 pt; "Edition du : " with
// the date and time at (11000, 200) and "Page : " with the page number in
// 10 pt. Leaves the font at 10 pt, not bold.
void printListPageHeader(print::PrintSurface& p, const ListPageHeader& h, const QString& companyName);

// Columns that stay in their place: a text or figure wider than the room the
// layout gives it never runs over the next column or a rule.
// - printCut: the text at x, cut so that it ends before `right`.
// - printFitted: the text at x in a smaller font (not below minSize points)
//   until it ends before `right`, then cut if it still does not.
// - printRightFitted: a figure ending at `right`, in a smaller font (not
//   below minSize) when it would start before `left`; figures are never cut.
// Each leaves the font size as it found it.
constexpr double kColumnGap = 60;   // twips kept clear before a rule or column
void printCut(print::PrintSurface& p, double x, double y, const QString& text, double right);
void printFitted(print::PrintSurface& p, double x, double y, const QString& text, double right, double minSize = 5);
void printRightFitted(print::PrintSurface& p, double left, double right, double y, const QString& text,
                      double minSize = 5);

// Which fields print nothing at all, their label included.
enum class EmptyRule {
    NullOnly,      // a Null field; an empty text prints its label alone
    NullOrEmpty,   // a Null field or an empty text
};

// One item of a record's box: the fields (joined by a blank) after the label,
// at x on the record's first (0) or second (1) line.
struct BoxedItem {
    double x;
    int line;
    QStringList fields;
    QString label;
    bool always = false;   // printed even when empty
};

struct BoxedList {
    ListPageHeader header;
    std::vector<BoxedItem> items;
    EmptyRule emptyRule = EmptyRule::NullOnly;
    double fontSize = 8;
    double boxLeft = 100;
    double firstY = 500;        // line position of the first box of a page
    double pageLimit = 10000;   // past this line position a new page starts
};

// The records from the one the cursor stands on to the last (it stands on
// one), one box 400 twips high each (boxes touch), the page header on every
// page. Returns the number of records.
int printBoxedList(print::PrintSurface& p, db::Cursor& rs, const BoxedList& list, const QString& companyName);

// One print run on landscape pages around `body` (which returns the records
// it printed): a cursor standing on no row prints nothing and returns 0;
// otherwise the document ends and the printer goes back to portrait, after an
// error too (what was drawn comes out and the error is passed on). Returns
// the number of records.
int printLandscapeRun(print::PrintSurface& p, const db::Cursor& rs, const std::function<int()>& body);

} // namespace masters
