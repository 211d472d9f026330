#pragma once
// Check sums carried by a file that another workstation or site integrates:
// one sum per row of the tables it sends (the row's key and the SHA-256 of
// its values, SQL function row_sum), in the file's table strcontrole, written
// in the same transaction as the rows. The reader checks every row against
// them before it writes anything: a row changed, added or lost since the
// writer wrote it refuses the file whole, naming it and the first row that
// differs. The file is marked (the engine's user_version) once it carries
// sums; a file written before the sums existed bears no mark and is read as
// it always was.
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace data::sums {

// The table of the sums in every file that carries them.
inline const QString kTable = QStringLiteral("strcontrole");

// The rows of one table that travel, summed one by one.
struct RowGroup {
    QString table;
    QStringList key;      // the row's key, as the user knows it
    QStringList fields;   // the fields summed, in this order; empty: every field the table has in the file
    QString name;         // how the user knows a row: "le client %1" (%1, %2...: the key's parts)
};

// What a refusal says beside the row: the file as the user knows it, how the
// row was written ("ce que l'extraction a écrit") and what to do.
struct Refusal {
    QString file;
    QString written;
    QString whatToDo;
};

// The table of the sums in `schema`, made when missing.
void createTable(db::Database& d, const QString& schema);
// Writes the sums of every row of the group (those it had are replaced).
void writeRows(db::Database& d, const QString& schema, const RowGroup& g);
// Marks the file as carrying sums; whether it bears the mark.
void mark(db::Database& d, const QString& schema);
bool marked(db::Database& d, const QString& schema);
// Removes the sums, their triggers and the mark (a received copy put in
// place of the workstation's own file).
void drop(db::Database& d, const QString& schema);

// Checks the rows of each group against their sums. A marked file whose
// sums are missing, or a row changed, added or lost, raises db::PlainError
// (errNotADatabase) naming the file and the first row that differs.
void check(db::Database& d, const QString& schema, const std::vector<RowGroup>& groups, const Refusal& r);
// The same sentence for a part of a file the caller checks itself.
[[noreturn]] void refuse(const Refusal& r, const QString& row);

// Triggers that keep the sums of the groups as the rows are written, by
// whichever screen writes them (the file then carries its sums at all times).
// Made, or made again with every sum when the table's fields changed (a
// newer program added one); the file is marked.
void keep(db::Database& d, const QString& schema, const std::vector<RowGroup>& groups);
// Whether the triggers of the group are in the file.
bool kept(db::Database& d, const QString& schema, const RowGroup& g);

// The text of a row's key as the sums table holds it (the parts joined by a
// unit separator), and back as the user reads it.
QString keySql(const QStringList& key, const QString& alias);
QString shownKey(const RowGroup& g, const QString& stored);

} // namespace data::sums
