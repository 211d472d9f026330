#include "masters/articles/art_rows.h"

#include "platform/vb/vb.h"

#include <QRegularExpression>
#include <QSet>


namespace masters::articles {

ArticleSelection selectionOf(const db::DatabasePtr& db, const db::Recordset* list, const QString& table) {
    if (!list) return {db, QStringLiteral("select * from ") + table + QStringLiteral(" where 0"), {}};
    return {db, list->sql(), list->params()};
}

namespace {
db::DatabasePtr opened(const db::DatabasePtr& d) {
    if (!d) db::raise(db::errGeneral, QStringLiteral("Base des articles non ouverte"));
    return d;
}

// The selection reading only the fields a walk asks for: the screens'
// statements read every column of a wide table ("Select * from strarticle
// where ... Order by ..."), and the engine decodes every column it returns.
// Only a statement over one table, whose table holds every field asked for,
// is narrowed; any other is run as it is.
QString narrowed(const db::DatabasePtr& d, const QString& sql, const QStringList& fields) {
    static const QRegularExpression oneTable(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\\w+)(\\s+(where|order)\\b.*)?$"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = oneTable.match(sql);
    if (!d || !m.hasMatch() || fields.isEmpty()) return sql;
    QSet<QString> columns;
    for (const db::FieldInfo& f : d->fields(m.captured(1))) columns.insert(f.name.toLower());
    for (const QString& f : fields)
        if (!columns.contains(f.toLower())) return sql;
    return QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" from ") + m.captured(1) +
           m.captured(2);
}
} // namespace

ArticleCursor::ArticleCursor(const ArticleSelection& selection, const QStringList& fields)
    : cur_(opened(selection.db), narrowed(selection.db, selection.sql, fields), selection.params) {
    columns_.reserve(size_t(fields.size()));
    for (const QString& f : fields) columns_.push_back(cur_.fieldIndex(f));
}

ArticleCursor::~ArticleCursor() = default;

bool ArticleCursor::next() { return cur_.next(); }

bool ArticleCursor::isNull(int i) const {
    const int c = columns_[size_t(i)];
    return c < 0 || cur_.isNull(c);
}

QString ArticleCursor::text(int i) const {
    const int c = columns_[size_t(i)];
    return c < 0 ? QString() : cur_.text(c);
}

double ArticleCursor::number(int i) const {
    const int c = columns_[size_t(i)];
    return c < 0 ? 0.0 : cur_.number(c);
}

QVariant ArticleCursor::value(int i) const {
    const int c = columns_[size_t(i)];
    return c < 0 ? QVariant() : cur_.value(c);
}

QString NumberTexts::operator()(double value) {
    auto it = memo_.constFind(value);
    if (it != memo_.constEnd()) return *it;
    QString text = vb::Format(value, mask_);
    if (memo_.size() < 4096) memo_.insert(value, text);
    return text;
}

std::optional<std::pair<QString, QString>> neighbourArticle(const ArticleSelection& selection, const QString& ref,
                                                            const QString& col, bool forward) {
    ArticleCursor cur(selection, {QStringLiteral("ref_art"), QStringLiteral("col_art")});
    std::optional<std::pair<QString, QString>> previous;
    bool found = false;
    while (cur.next()) {
        std::pair<QString, QString> key{cur.text(0), cur.text(1)};
        if (found) return key;
        // Keys compare as the list sorts them, without regard to case.
        if (key.first.compare(ref, Qt::CaseInsensitive) == 0 && key.second.compare(col, Qt::CaseInsensitive) == 0) {
            if (!forward) return previous ? previous : key;
            found = true;
        }
        previous = key;
    }
    if (found) return previous;   // the current row was the last
    return std::nullopt;
}

bool selectionHasRows(const ArticleSelection& selection) {
    ArticleCursor cur(selection, {});
    return cur.next();
}

} // namespace masters::articles
