#include "masters/articles/art_rows.h"

#include "platform/vb/vb.h"

#include <sqlite3.h>

namespace masters::articles {

namespace {
[[noreturn]] void raiseFrom(sqlite3* h) {
    const int code = sqlite3_errcode(h) & 0xff;
    const QString text = QString::fromUtf8(sqlite3_errmsg(h));
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) db::raise(db::errLocked, text);
    db::raise(db::errGeneral, text);
}
} // namespace

ArticleSelection selectionOf(const db::DatabasePtr& db, const db::Recordset* list) {
    if (!list) return {db, QStringLiteral("select * from strarticle where 0"), {}};
    return {db, list->sql(), list->params()};
}

ArticleCursor::ArticleCursor(const ArticleSelection& selection, const QStringList& fields) : db_(selection.db) {
    if (!db_) db::raise(db::errGeneral, QStringLiteral("Base des articles non ouverte"));
    sqlite3* h = db_->handle();
    const QByteArray sql = selection.sql.toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        raiseFrom(h);
    }
    try {
        db_->bind(st_, selection.params);
    } catch (...) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw;
    }
    const int n = sqlite3_column_count(st_);
    columns_.reserve(size_t(fields.size()));
    for (const QString& f : fields) {
        int found = -1;
        for (int c = 0; c < n && found < 0; ++c)
            if (f.compare(QString::fromUtf8(sqlite3_column_name(st_, c)), Qt::CaseInsensitive) == 0) found = c;
        columns_.push_back(found);
    }
}

ArticleCursor::~ArticleCursor() { sqlite3_finalize(st_); }

bool ArticleCursor::next() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    raiseFrom(db_->handle());
}

bool ArticleCursor::isNull(int i) const {
    const int c = columns_[size_t(i)];
    return c < 0 || sqlite3_column_type(st_, c) == SQLITE_NULL;
}

QString ArticleCursor::text(int i) const {
    const int c = columns_[size_t(i)];
    if (c < 0) return QString();
    switch (sqlite3_column_type(st_, c)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st_, c));
    case SQLITE_FLOAT: return QString::number(sqlite3_column_double(st_, c), 'g', 15);
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
        return QString::fromUtf8(p, sqlite3_column_bytes(st_, c));
    }
    }
}

double ArticleCursor::number(int i) const {
    const int c = columns_[size_t(i)];
    if (c < 0) return 0;
    switch (sqlite3_column_type(st_, c)) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: return double(sqlite3_column_int64(st_, c));
    case SQLITE_FLOAT: return sqlite3_column_double(st_, c);
    default: {
        // A number stored as text (Val-like reading, as the engine converts).
        const QString t = text(i).trimmed();
        bool ok = false;
        double v = t.toDouble(&ok);
        if (!ok) v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) db::raise(db::errTypeMismatch, QStringLiteral("Type incompatible : '%1'").arg(t));
        return v;
    }
    }
}

QVariant ArticleCursor::value(int i) const {
    const int c = columns_[size_t(i)];
    if (c < 0) return QVariant();
    switch (sqlite3_column_type(st_, c)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st_, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, c));
    default: return QVariant(text(i));
    }
}

QString NumberTexts::operator()(double value) {
    auto it = memo_.constFind(value);
    if (it != memo_.constEnd()) return *it;
    QString text = vb::Format(value, mask_);
    if (memo_.size() < 4096) memo_.insert(value, text);
    return text;
}

bool selectionHasRows(const ArticleSelection& selection) {
    ArticleCursor cur(selection, {});
    return cur.next();
}

} // namespace masters::articles
