/*
 * Draws the customer reports on a print surface. printCustomerReport pairs a page header with a
 * row layout for the report asked and gives both to the report runner, which calls the layout with
 * the cursor on its first customer. Each layout keeps its own line position y and passes it
 * through r.y around a page break, since the break may change it. The position left in r.y at the
 * end is where the layout stopped.
 */
#include "masters/customers/clt_prints.h"

#include "masters/common/list_prints.h"
#include "platform/vb/vb.h"

#include <functional>

namespace masters::customers {

namespace {

const QString kTimes = QStringLiteral("Times New Roman");
const QString kTrebuchet = QStringLiteral("Trebuchet MS");

} // namespace

double printCustomerListHeader(print::PrintSurface& p, const QString& companyName) {
    printListPageHeader(p, {16000, kTimes, QStringLiteral("LISTE DES CLIENTS"), 14000, 15000}, companyName);
    return 500;
}

double printPhoneDirectoryHeader(print::PrintSurface& p, const QString& companyName) {
    printListPageHeader(p, {16800, kTrebuchet, QStringLiteral("REPERTOIRE TELEPHONIQUE"), 15000, 15800, true}, companyName);
    return 500;
}

// The caption box spans 500 to 900 and the rows start at 700, inside its lower half: the captions
// stand on the 200 twips above the first row.
double printDepositStateHeader(print::PrintSurface& p, const QString& companyName) {
    printListPageHeader(p, {16000, kTimes, QStringLiteral("ETAT DES CONSIGNES"), 14000, 15000}, companyName);
    p.setFontSize(8);
    p.box(100, 500, 16000, 900);
    p.printAt(11800, 500, QStringLiteral("Consigne"));
    p.printAt(13300, 500, QStringLiteral("Déconsigne"));
    return 700;
}

namespace {

QString text(const db::Cursor& rs, const char* field) {
    const int i = rs.fieldIndex(QString::fromLatin1(field));
    return i >= 0 ? vb::Str(rs.value(i)) : QString();
}

// A field the selection lacks counts as Null, so printIfSet skips it, label included.
bool isNull(const db::Cursor& rs, const char* field) {
    const int i = rs.fieldIndex(QString::fromLatin1(field));
    return i < 0 || rs.isNull(i);
}

// A field printed with its label only when it is not Null (an empty text
// prints its label alone), cut before the next column (`right`).
void printIfSet(print::PrintSurface& p, double x, double right, double y, const db::Cursor& rs, const char* field,
                const QString& label = QString()) {
    if (isNull(rs, field)) return;
    printCut(p, x, y, label + text(rs, field), right - kColumnGap);
}

// An empty clt_int still leaves both spaces between code and name.
QString codeAndName(const db::Cursor& rs) {
    return text(rs, "clt_cod") + QLatin1Char(' ') + text(rs, "clt_int") + QLatin1Char(' ') + text(rs, "clt_nom");
}

// A missing field counts as 0, so the deposit figures can be computed without testing for it.
double number(const db::Cursor& rs, const char* field) {
    const int i = rs.fieldIndex(QString::fromLatin1(field));
    return i >= 0 ? vb::CDbl(rs.value(i)) : 0.0;
}

} // namespace

// Index 4 also falls to the plain list: WholeDirectory is asked for in code, not through an
// option.
CustomerReport customerReportFromIndex(int index) {
    switch (index) {
    case 1: return CustomerReport::Directory;
    case 2: return CustomerReport::DiscountCustomers;
    case 3: return CustomerReport::Deposits;
    default: return CustomerReport::List;
    }
}

// The two fixed selections have no "?" and so return empty parameters; passing the list's along
// would not match their SQL. They ignore the filters and the order of the list on screen.
ReportSelection customerReportSelection(CustomerReport report, const QString& listSql, const QVariantList& listParams) {
    switch (report) {
    case CustomerReport::DiscountCustomers:
        return {QStringLiteral("Select * from strclient where clt_edt_rem = 'O' or clt_edt_rem='o' order by clt_cod"), {}};
    case CustomerReport::Deposits:
        // A Null total satisfies neither comparison, so customers without any deposit movement are
        // left out.
        return {QStringLiteral("Select * from strclient where clt_consig > 0 or clt_deconsig > 0 order by clt_cod"), {}};
    case CustomerReport::List:
    case CustomerReport::Directory:
    case CustomerReport::WholeDirectory:
        break;
    }
    return {listSql, listParams};
}

// Draws before it moves on, hence the need for a cursor already on a customer. Each one takes two
// text lines in a box 400 high: the first at 500 has its lines at 500 and 700, and the next starts
// at 900.
int printCustomerList(print::ReportRunner& r, db::Cursor& rs) {
    print::PrintSurface& p = r.surface();
    double y = r.y;
    int count = 0;
    for (;;) {
        ++count;
        p.setFontSize(8);
        p.box(100, y, 16000, y + 400);
        printCut(p, 300, y, codeAndName(rs), 4000 - kColumnGap);
        printIfSet(p, 4000, 7000, y, rs, "clt_ad1");
        printIfSet(p, 7000, 10000, y, rs, "clt_ad2");
        printIfSet(p, 10000, 11500, y, rs, "clt_tel", QStringLiteral("Tel  "));
        printIfSet(p, 11500, 13000, y, rs, "clt_tel2", QStringLiteral("Tel  "));
        printIfSet(p, 13000, 14500, y, rs, "clt_fax", QStringLiteral("Fax  "));
        printIfSet(p, 14500, 16000, y, rs, "clt_fax2", QStringLiteral("Fax  "));
        y += 200;
        printIfSet(p, 300, 4000, y, rs, "clt_resp");
        printIfSet(p, 4000, 7000, y, rs, "clt_ad3");
        printIfSet(p, 7000, 7500, y, rs, "clt_cp");
        printIfSet(p, 7500, 10000, y, rs, "clt_vil");
        printIfSet(p, 10000, 16000, y, rs, "clt_mail", QStringLiteral("Courriel "));

        // The page break is asked for only when another customer follows, so a list ending at the
        // foot of a page does not bring out a page with a header alone.
        if (!rs.next()) break;
        r.y = y;
        r.breakIfPast(kCustomerPageLimit);
        // Read back from r.y, as breakIfPast may have started a new page; going on with the old y
        // would draw at the foot of that page.
        y = r.y + 200;
    }
    r.y = y;
    return count;
}

// Unlike the other two layouts, tests the row before drawing, so a cursor without a row gives only
// the empty grid.
int printPhoneDirectory(print::ReportRunner& r, db::Cursor& rs, bool whole) {
    print::PrintSurface& p = r.surface();
    double y = r.y;
    int count = 0;
    for (bool more = rs.onRow(); more; more = rs.next()) {
        // Counted before the mark is tested: the result includes customers skipped for want of the
        // "O", and is not the number of lines on paper.
        ++count;
        // Only the customers marked "O" (upper case) for the directory.
        if (!whole && text(rs, "clt_edt") != QLatin1String("O")) continue;
        p.setFontSize(11);
        p.box(100, y, 16800, y + 400);
        printCut(p, 150, y, codeAndName(rs), 4900 - kColumnGap);
        printIfSet(p, 5000, 6900, y, rs, "clt_tel");
        printIfSet(p, 7000, 8900, y, rs, "clt_tel2");
        printIfSet(p, 9000, 10900, y, rs, "clt_fax");
        printIfSet(p, 11000, 12900, y, rs, "clt_fax2");
        // The tour column is left blank in the whole directory; the columns around it keep their
        // places.
        if (!whole) printIfSet(p, 13000, 13900, y, rs, "clt_tour1");
        printIfSet(p, 14000, 16800, y, rs, "clt_resp");
        r.y = y;
        r.breakIfPast(kCustomerPageLimit);
        // One text line per customer, but a full box of 400: rows at 500, 900, 1300 and so on.
        y = r.y + 400;
    }
    // The rest of the page's grid, empty.
    while (y <= 10400) {
        p.box(100, y, 16800, y + 400);
        y += 400;
    }
    r.y = y;
    return count;
}

// Like the list, needs a cursor already on a customer. A row moves down by 200 only while its box
// is 400 high, so the boxes overlap by half: rows at 700 and 900 draw 700 to 1100 and 900 to 1300,
// which rules a line at each row.
int printDepositState(print::ReportRunner& r, db::Cursor& rs) {
    print::PrintSurface& p = r.surface();
    const QString mask = QStringLiteral("#####0.00");
    double y = r.y;
    int count = 0;
    for (;;) {
        ++count;
        p.setFontSize(8);
        p.box(100, y, 16000, y + 400);
        printCut(p, 300, y, codeAndName(rs), 4000 - kColumnGap);
        printIfSet(p, 4000, 7000, y, rs, "clt_ad1");
        printIfSet(p, 7000, 7500, y, rs, "clt_cp");
        printIfSet(p, 7500, 10600, y, rs, "clt_vil");
        // A total never set counts as 0.
        const double charged = number(rs, "clt_consig");
        const double returned = number(rs, "clt_deconsig");
        printRightFitted(p, 10600, 12500, y, vb::Format(charged, mask));
        printRightFitted(p, 12500 + kColumnGap, 14000, y, vb::Format(returned, mask));
        // Compared in cents, so that 12.5 - 2.5 and the like are exact.
        const double difference = vb::RoundHalfAway(charged - returned, 2);
        // A settled customer keeps this column blank; a negative figure means more was returned
        // than charged.
        if (difference != 0) printRightFitted(p, 14000 + kColumnGap, 15500, y, vb::Format(difference, mask));

        if (!rs.next()) break;
        r.y = y;
        r.breakIfPast(kCustomerPageLimit);
        y = r.y + 200;
    }
    r.y = y;
    return count;
}

// The discount customers share the list's title, as they share its layout.
QString customerReportTitle(CustomerReport report) {
    switch (report) {
    case CustomerReport::Directory:
    case CustomerReport::WholeDirectory: return QStringLiteral("Répertoire téléphonique");
    case CustomerReport::Deposits: return QStringLiteral("Etat des consignes");
    case CustomerReport::List:
    case CustomerReport::DiscountCustomers: break;
    }
    return QStringLiteral("Liste des clients");
}

int printCustomerReport(print::PrintSurface& p, db::Cursor& rs, CustomerReport report, const QString& companyName) {
    // The list and deposit layouts draw before testing for a row, so an empty cursor must stop
    // here. The document is still ended and the orientation put back, as after a real print.
    if (!rs.onRow()) {
        p.endDoc();
        p.setOrientation(QPageLayout::Portrait);
        return 0;
    }
    print::ReportSetup s;
    s.orientation = QPageLayout::Landscape;
    s.drawWidth = 1;
    s.bottom = kCustomerPageLimit;
    s.title = customerReportTitle(report);
    std::function<int(print::ReportRunner&, db::Cursor&)> body;
    switch (report) {
    case CustomerReport::List:
    case CustomerReport::DiscountCustomers:
        // The company name is captured by value: the header is kept in the setup and called later,
        // once the runner works through the pages.
        s.header = [companyName](print::PrintSurface& p) { return printCustomerListHeader(p, companyName); };
        body = printCustomerList;
        break;
    case CustomerReport::Directory:
    case CustomerReport::WholeDirectory:
        s.header = [companyName](print::PrintSurface& p) { return printPhoneDirectoryHeader(p, companyName); };
        // The flag is fixed in the lambda so that the directory fits the two-argument form the
        // other layouts have.
        body = [whole = report == CustomerReport::WholeDirectory](print::ReportRunner& r, db::Cursor& rs) {
            return printPhoneDirectory(r, rs, whole);
        };
        break;
    case CustomerReport::Deposits:
        s.header = [companyName](print::PrintSurface& p) { return printDepositStateHeader(p, companyName); };
        body = printDepositState;
        break;
    }
    print::ReportRunner runner(p, s);
    // Filled in by the lambda during run(); it is given back only when the outcome is Printed, so
    // a report broken off midway gives -1 and not a partial count.
    int count = 0;
    // The runner ends the document (what was drawn comes out after an error
    // too), reports an error and sets the printer back to portrait.
    if (runner.run([&](print::ReportRunner& r) { count = body(r, rs); }) != print::ReportOutcome::Printed) return -1;
    return count;
}

int printCustomerReport(print::PrintSurface& p, db::Database& database, CustomerReport report,
                        const ReportSelection& selection, const QString& companyName) {
    // the customers read one after the other, whatever their number
    db::Cursor rs(database.shared_from_this(), selection.sql, selection.params);
    // The result is not tested here: the overload below asks onRow() and handles the empty
    // selection.
    rs.next();
    return printCustomerReport(p, rs, report, companyName);
}

} // namespace masters::customers
