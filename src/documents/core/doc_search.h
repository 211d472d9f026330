#pragma once
// Rules of the re-print dialogs and of the document search, without a
// window: the values handed over to a print form, which print form each
// edition loads, and the search statements with their bound values.
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "shell/requests.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <QVariantList>
#include <vector>

namespace documents {

// ---------------------------------------------------------------- hand-off to a print form

// Every opener builds its whole request from what it shows: nothing comes
// from an earlier print, so a re-print without bills or with a customer
// filter never leaks into the next print of another screen.

// A number box left by the user: six digits with leading zeros when it holds
// a number, else as typed.
QString numberBoxText(const QString& typed);

// ---------------------------------------------------------------- re-print dialog

// What the re-print dialog holds when it is confirmed.
struct ReprintChoice {
    QString first = QStringLiteral("000000");
    QString last = QStringLiteral("999999");
    bool customerCopies = false;   // "Nbre exemplaires Client + 1"
    bool depositReturns = false;   // "Bons de déconsigne"
    bool withoutBills = false;     // "Génération traites/lcr": "Non"
    QString customer;              // customer filter box
    int invoiceFile = 0;           // 0 current, 1 archive, 2 older archive
};
// The request of the re-print dialog opened for documents of a kind.
shell::PrintRequest reprintRequest(Kind kind, const ReprintChoice& c);

// ---------------------------------------------------------------- transfer-note re-print
// Transfer notes have no kind of their own: the form reads its one file.
shell::PrintRequest transferReprintRequest(const QString& first, const QString& last);

// ---------------------------------------------------------------- number range boxes

// Leaving the first box: its text, and the last box's text when the first
// is copied into it.
struct RangeBoxes {
    QString first, last;
    bool refused = false;   // "Numérotation impossible": the focus goes back to the first box
};
RangeBoxes leaveFirstBox(const QString& first, const QString& last);
RangeBoxes leaveLastBox(const QString& first, const QString& last);
inline const QString kRangeRefusedText = QStringLiteral("Numérotation impossible");

// ---------------------------------------------------------------- document search

// Kind options of the search: (0) proformas, (1) delivery notes, (2)
// invoices, (3) orders (in the delivery-note file), (4) archived invoices.
// What an option reads: the documents of a kind in the current files, or
// the archived invoices.
struct SearchKind {
    Kind kind = Kind::FAC;
    bool archive = false;
    bool operator==(const SearchKind&) const = default;
};
SearchKind searchKindOf(int option);  // DEV, BLV, FAC, BLV, the archived FAC
QString searchFile(int option);       // "devis.mdb", ...
// The option of a kind (DEV 0, BLV 1, FAC 2), -1 for another.
int searchOptionOfKind(Kind kind);

struct SearchCriteria {
    QString edition;
    int kindOption = 2;
    bool oneCustomer = false;
    QString customer;
    int dateMode = 2;              // 0 one date, 1 a range, 2 every date
    QString date, dateFrom, dateTo;   // masked boxes "dd/mm/yyyy", "__/__/____" when empty
    QString numFrom = QStringLiteral("000001");
    QString numTo = QStringLiteral("999999");
    bool lines = false;            // lines instead of headers
    bool oneReference = false;
    QString reference, colour;
};

// "dd/mm/yyyy" → "yyyymmdd" by its characters, as typed.
QString sortableOfTyped(const QString& ddmmyyyy);
// The message refusing the dates ("" when they may be used).
QString searchDateFault(const SearchCriteria& c);

struct SearchQuery {
    QString table;
    QString where;             // " where ..."
    QVariantList params;
    QString order;             // " order by ..."
    QString sql() const { return QStringLiteral("select * from ") + table + where + order; }
};
SearchQuery searchQuery(const SearchCriteria& c);
// The total before tax of a result, as the printed list totals it: the sum
// of each row's fac_ht to the cent (a header total holds four decimals; Null
// amounts count as nothing), so that the screen and the print agree.
double searchTotal(const db::DatabasePtr& docs, const SearchQuery& q);

// Customer look-up by the first characters of the name (capitals), and the
// pattern that matches them whatever they hold ("%", "_" and quotes included).
QString likePrefix(const QString& typed);
struct LookupQuery {
    QString sql;
    QVariantList params;
};
LookupQuery customersByName(const QString& typed);
LookupQuery articlesByNumber(const QString& edition);
LookupQuery articlesByName();

// Columns of the result grids: heading and field.
struct SearchColumn {
    QString heading;
    QString field;
};
const std::vector<SearchColumn>& headerResultColumns();
const std::vector<SearchColumn>& lineResultColumns();
const std::vector<SearchColumn>& customerLookupColumns();
const std::vector<SearchColumn>& articleLookupColumns();

// Re-print of a result row of a search of a kind ("HIS": the archived invoices).
shell::PrintRequest searchReprintRequest(const QString& number, const SearchKind& kind);

// The header result printed as a list under a title, with its total before
// tax; `dialog` is the printer dialog (false = cancelled).
void printSearchList(print::PrintSurface& p, const std::function<bool()>& dialog, const QString& title,
                     db::DatabasePtr docs, const SearchQuery& q);

} // namespace documents
