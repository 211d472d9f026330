#pragma once
// A forward-only cursor: the rows of a query read one after the other, for
// walks over many rows (prints, exports, recalculations). Only the current
// row is held, so memory does not grow with the file; values are converted
// as a recordset converts them (by the declared type of each column) and the
// SQL is rewritten as for every statement of the layer.
//
//     db::Cursor cur(db, "select ref_art, lib_art from strarticle where fam_art = ? order by ref_art", {fam});
//     while (cur.next()) total += cur.number("pri_eur");
//
// The statement is the cursor's own while it walks (taken out of the
// statement cache, given back reset at the end) and stays open until the
// cursor is destroyed or reaches its end: keep walks short-lived and do not
// hold a cursor while waiting for the user.
//
// A full disk met by a write of the same connection during the walk ends
// every statement of the connection (see raiseSqlite): the cursor is then
// at its end, stands on no row, and a next() after the failure was passed
// over raises a PlainError rather than read the rows again from the first.
#include "platform/db/db.h"

namespace db {

// The index of a field by name (case ignored) among the fields of a
// statement, -1 when unknown; names found are remembered in `cache`.
int fieldIndexOf(const std::vector<FieldInfo>& fields, const QString& name, QHash<QString, int>& cache);

class Cursor {
public:
    Cursor(DatabasePtr db, const QString& sql, const QVariantList& params = {});
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Moves to the next row; false (and the statement closed) at the end.
    bool next();
    bool atEnd() const { return done_ || endedByFullDisk(); }
    // Whether the cursor stands on a row (next() returned true).
    bool onRow() const { return onRow_ && !endedByFullDisk(); }

    int fieldCount() const { return int(fields_.size()); }
    const FieldInfo& fieldInfo(int i) const { return fields_.at(size_t(i)); }
    int fieldIndex(const QString& name) const;   // -1 when unknown

    bool isNull(int i) const;
    QVariant value(int i) const;
    QString text(int i) const;      // Null → ""
    double number(int i) const;     // Null → 0; a text that is no number raises errTypeMismatch
    // By name (case ignored); an unknown name raises errItemNotFound.
    QVariant value(const QString& name) const { return value(checked(name)); }
    QString text(const QString& name) const { return text(checked(name)); }
    double number(const QString& name) const { return number(checked(name)); }
    bool isNull(const QString& name) const { return isNull(checked(name)); }

private:
    int checked(const QString& name) const;
    void checkRow(int i) const;
    const RowStore::Cell& cell(int i) const;
    void close();
    bool endedByFullDisk() const { return st_ && db_->fullDisks() != fullDisks_; }

    DatabasePtr db_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
    std::vector<FieldInfo> fields_;
    quint64 fullDisks_ = 0;   // of the connection when the walk began
    bool onRow_ = false;
    bool done_ = false;
    mutable RowStore scratch_;
    mutable QHash<QString, int> names_;
};

} // namespace db
