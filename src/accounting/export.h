#pragma once
// The fixed-width export file ximport.TXT read by the outside accounting
// package (IR edition): one 142-character line per entry of the sales
// journal, Windows-1252, CR LF, rebuilt from the entries of the last
// transfer together with its work table strciel.
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QString>
#include <array>

namespace accounting {

// One work row of strciel, c1 to c13.
struct ExportRow {
    std::array<QString, 13> c;
};

// The work row of one entry (mvt_pie, tri_mvt, dech_mvt, mvt_lib, mvt_cpt,
// mvt_mon, mvt_cod).
ExportRow exportRow(double piece, const QString& sortDate, const QVariant& dueDate, const QString& label,
                    const QString& account, const vb::Money& amount, const QString& side);
// The file line of a work row (without CR LF); "" with `error` set when a
// value does not fit its column (the line would shift every later field).
QString exportLine(const ExportRow& row, QString* error);
inline constexpr int kExportLineLength = 142;

struct ExportResult {
    enum Outcome { Written, NoEntry, Refused, Failed } outcome = Written;
    QString message;           // French, for the user
    vb::Money debit, credit;   // totals of the work rows
    int lines = 0;
};

// The entries of journal "02" in export order.
QString exportEntriesSql();

// Rebuilds strciel (in one transaction) and the file `filePath` (written
// whole or not at all) from the entries of journal "02" of `compta`. A value
// that does not fit its column refuses the whole export before anything is
// changed; a file that cannot be written leaves the previous file and work
// rows as they were.
ExportResult writeExport(db::Database& compta, const QString& filePath);

} // namespace accounting
