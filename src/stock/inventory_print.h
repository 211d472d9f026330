#pragma once
// The print of a provisional inventory: the lines of the date family by
// family, each family from a new page headed with its name, a rule and the
// family's totals under its lines, and a last page "TOTAL GENERAL" with the
// grand totals. Positions in twips on a portrait page.
#include "platform/print/surface.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace stock {

struct InventoryPrintLine {
    QString family;   // fac_fam; a line without family prints under "sans famille"
    QString ref, col, label;
    double quantity = 0, price = 0, value = 0, deposit = 0, total = 0;
};
// Next line of the walk (lines in family, article and colour order); false
// at the end.
using InventoryWalk = std::function<bool(InventoryPrintLine&)>;

// "Inventaire au 31 Mars 2011": the eve of the inventory date ("dd/mm/yyyy"),
// day, month in letters and year.
QString inventoryTitle(const QString& date);
// Heading shown for a family ("sans famille" for a line without one).
QString familyHeading(const QString& family);

struct InventoryPrintResult {
    int lines = 0;
    int families = 0;
};
// Prints every line of the walk; prints nothing and returns 0 lines when the
// walk is empty. Does not end the document.
InventoryPrintResult printInventory(print::PrintSurface& p, const InventoryWalk& next, const QString& title,
                                    const QDateTime& printedAt);

} // namespace stock
