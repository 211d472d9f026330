#pragma once
// The field copier: rows of one table copied between two database files
// attached to one connection, field by field under the same names, as the
// engine's own INSERT ... SELECT and UPDATE, so that a whole table goes across
// in one statement and the caller's transaction covers both files. Values go
// across unchanged; a field of the target outside the list keeps its default
// (new rows) or its value (changed rows). Conditions are SQL over the source
// row `s` (and the target row `t` for a change) with bound values only.
#include "exchange/fieldlists.h"
#include "platform/db/db.h"

#include <QHash>

namespace exchange {

struct RowCopy {
    FieldList list;
    QString from = QStringLiteral("main");   // schema of the source table
    QString to = QStringLiteral("main");     // schema of the target table
    QString fromTable;                       // the source table when its name differs from the list's
    QString where;                           // over s; empty: every row
    QVariantList params;
    QString orderBy;                         // over s
    // A field written from an SQL expression over s instead of the field of
    // the same name.
    QHash<QString, QString> expressions;
    // Key fields: a source row whose key (expressions applied) the target
    // table holds already is not copied.
    QStringList unlessTargetHas;
    // A selected row that would repeat a key the target holds (an earlier
    // row of the same copy) is left out rather than stopping the copy.
    bool firstOfEachKey = false;
};

// Adds the selected source rows to the target table; the number of rows added.
int copyRows(db::Database& db, const RowCopy& c);
// Changes in place the target rows that match a selected source row on
// `key`: each listed field takes the source value. The number of rows changed.
int updateRows(db::Database& db, const RowCopy& c, const QStringList& key);
// Replaces every row of the target table by the selected source rows, in
// the caller's transaction; the number of rows added. The target's indexes
// that hold no constraint are made again once the rows are in (one sort
// each) rather than kept up at every row, which costs more and more as the
// table outgrows the engine's cache.
int replaceAllRows(db::Database& db, const RowCopy& c);
// Deletes the rows of `schema`.`table` (alias s) that the condition selects.
int deleteRows(db::Database& db, const QString& schema, const QString& table, const QString& where = QString(),
               const QVariantList& params = {});

// The SQL expression that writes a code made of fewer than six digits with
// leading zeros (the "000000" number format), any other code as it is.
QString sixDigitCodeSql(const QString& field);

// One side of a number clash between two copies of a document file: the
// document's customer, date and total as the engine gives them (the total
// as text with a decimal point, "" when that side has no such document).
struct ClashSide {
    QString label;   // "site", "siège", "local", "serveur"; without a document, the side's whole text
    QString customer, date, total;
    bool present = true;
};
// "N° 450002 : site client 000001 du 15/03/2008, total 10,50 ; siège ..."
QString clashLine(const QString& number, const ClashSide& one, const ClashSide& other);
// The SQL of the three values of a side over the header alias `a`.
QString clashSideSql(const QString& a);

// A file of a folder, both as the program stores them (the folder with or
// without its final separator).
QString inFolder(const QString& folder, const QString& name);

// Opens `mainPath` with `attached` (alias, path) on the same connection. A
// missing file raises the engine's error naming it.
db::DatabasePtr openWith(const QString& mainPath, const QList<QPair<QString, QString>>& attached);

} // namespace exchange
