#include "platform/db/cursor.h"

#include "platform/vb/vb.h"

#include <sqlite3.h>

namespace db {

Cursor::Cursor(DatabasePtr db, const QString& sql, const QVariantList& params) : db_(std::move(db)) {
    if (!db_) raise(errGeneral, QStringLiteral("Base de données non ouverte."));
    // A walk run again (one per document of a batch) finds its statement
    // prepared: the cache lends it for the walk.
    st_ = db_->takeStatement(sql);
    sql_ = sql;
    fullDisks_ = db_->fullDisks();
    try {
        db_->bind(st_, params);
    } catch (...) {
        close();
        throw;
    }
    const int n = sqlite3_column_count(st_);
    fields_.reserve(size_t(n));
    for (int c = 0; c < n; ++c)
        fields_.push_back(columnField(st_, c));
}

Cursor::~Cursor() { close(); }

void Cursor::close() {
    if (st_) db_->giveBackStatement(sql_, st_);
    st_ = nullptr;
    onRow_ = false;
}

bool Cursor::next() {
    if (done_ || !st_) return false;
    if (endedByFullDisk()) {
        // The statement was reset: stepped again it would start over.
        done_ = true;
        close();
        raiseWalkEnded();
    }
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    done_ = true;
    sqlite3* h = db_->handle();
    close();   // the read lock goes with the statement
    if (rc != SQLITE_DONE) raiseFromSqlite(h, rc);
    return false;
}

int fieldIndexOf(const std::vector<FieldInfo>& fields, const QString& name, QHash<QString, int>& cache) {
    // A record read by name asks for each of its fields once: the names are
    // put in the cache all at once, in lower case (the first field of a name
    // wins, as a walk from the first field finds it), in place of a walk over
    // every field for each name asked.
    if (cache.isEmpty())
        for (int i = int(fields.size()) - 1; i >= 0; --i) cache.insert(fields[size_t(i)].name.toLower(), i);
    auto it = cache.constFind(name);
    if (it != cache.constEnd()) return *it;
    int found = -1;
    it = cache.constFind(name.toLower());
    if (it != cache.constEnd()) {
        found = *it;
    } else {
        for (int i = 0; i < int(fields.size()); ++i)
            if (fields[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
    }
    cache.insert(name, found);   // a name the row lacks is remembered too: the fields do not change
    return found;
}

int Cursor::fieldIndex(const QString& name) const { return fieldIndexOf(fields_, name, names_); }

int Cursor::checked(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, errorText(errItemNotFound) + " (" + name + ")");
    return i;
}

void Cursor::checkRow(int i) const {
    if (!onRow_ || endedByFullDisk()) raise(errNoCurrentRecord);
    if (i < 0 || i >= int(fields_.size())) raise(errItemNotFound);
}

const RowStore::Cell& Cursor::cell(int i) const {
    scratch_.clear();
    scratch_.readRow(st_, i, 1);
    return scratch_.cell(0, 0);
}

bool Cursor::isNull(int i) const {
    checkRow(i);
    return sqlite3_column_type(st_, i) == SQLITE_NULL;
}

QVariant Cursor::value(int i) const {
    checkRow(i);
    return scratch_.value(cell(i), fields_[size_t(i)].type);
}

QString Cursor::text(int i) const {
    checkRow(i);
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_NULL: return QString();
    case SQLITE_TEXT: return scratch_.text(cell(i));
    default: return vb::Str(value(i));
    }
}

double Cursor::number(int i) const {
    checkRow(i);
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_NULL: return 0.0;
    case SQLITE_INTEGER: return double(sqlite3_column_int64(st_, i));
    case SQLITE_FLOAT: return sqlite3_column_double(st_, i);
    default: {
        // a number kept as text; any other text is refused, not read as 0
        const QString t = text(i).trimmed();
        bool ok = false;
        double v = t.toDouble(&ok);
        if (!ok) v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) raise(errTypeMismatch, QStringLiteral("Type incompatible : '%1'").arg(t));
        return v;
    }
    }
}

} // namespace db
