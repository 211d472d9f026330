#pragma once
// The printed manufacturing sheet of a launched order (landscape page, in
// twips): the order number, the article, the launched quantity, the raw
// materials with the quantities to take for the order, the services with
// their times for the order, the total time and the overrun alert. A sheet
// with more lines than its body holds goes on over further pages, each with
// its frames and title band.
#include "platform/db/db.h"
#include "platform/print/surface.h"

#include <QDate>
#include <QString>

namespace manufacturing {

struct SheetPrintOrder {
    qint64 number = 0;   // the order number, printed without leading zeros
    QString ref;         // the launched reference R
    double qty = 0;      // the launched quantity Q
    QString qtyText;     // Q as the proposal shows it
};

// Lines of one page of the body: a material or service line goes 200 twips
// down from 1200; the total line stands at 5100.
constexpr int kMaterialLinesPerPage = 20;
constexpr int kServiceLinesPerPage = 18;

// Prints the sheet of the rows of strfabrication whose fab_ref is the order's
// (every colour; the first row read gives the title) on the current job.
// `sheetCounter` is the screen's: 0 prints on the current page and becomes
// 1, otherwise the sheet starts a new page. `table` names strfabrication
// on the connection ("fab.strfabrication" where fabrication.mdb is attached).
// Writes nothing.
void printManufacturingSheet(print::PrintSurface& p, db::Database& fab, const SheetPrintOrder& o, int& sheetCounter,
                             const QDate& today, const QString& table = QStringLiteral("strfabrication"));

} // namespace manufacturing
