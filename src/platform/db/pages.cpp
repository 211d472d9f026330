#include "platform/db/pages.h"

#include "platform/db/cursor.h"
#include "platform/vb/vb.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

// Position of the last "order by" outside quotes and brackets, -1 when none.
int topLevelOrderBy(const QString& sql) {
    static const QRegularExpression orderBy(QStringLiteral("^order\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    QChar quote;
    int found = -1;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"' || c == '[') quote = c == '[' ? QChar(']') : c;
        else if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && (c == 'o' || c == 'O') && (i == 0 || !sql[i - 1].isLetterOrNumber()) &&
                 orderBy.match(QStringView(sql).mid(i)).hasMatch())
            found = i;
    }
    return found;
}

// The parts of a list separated by commas outside brackets.
QStringList topLevelSplit(const QString& text) {
    QStringList out;
    int depth = 0;
    QString cur;
    for (QChar c : text) {
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

bool isIdentifier(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

QVariant rawValue(sqlite3_stmt* st, int col) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, col));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                          sqlite3_column_bytes(st, col)));
    }
}

// Keys of a row usable as the starting point of a range: none is Null.
bool usableAnchor(const QVariantList& keys) {
    for (const QVariant& v : keys)
        if (v.isNull()) return false;
    return !keys.isEmpty();
}

} // namespace

QString prefixEnd(const QString& text) {
    // U+10FFFF sorts after every character a text can hold
    return text + QString::fromUcs4(U"\U0010FFFF");
}

PagedQuery::PagedQuery(DatabasePtr db, const QString& sql, const QVariantList& params, const QStringList& fields,
                       int pageSize, int keptPages)
    : db_(std::move(db)), sql_(sql.trimmed()), params_(params), wanted_(fields), pageSize_(qMax(1, pageSize)),
      keptPages_(qMax(2, keptPages)) {
    while (sql_.endsWith(';')) sql_.chop(1);
    parse();
    chooseTieBreak();
    describe();
}

void PagedQuery::parse() {
    QString base = sql_;
    const int ob = topLevelOrderBy(sql_);
    if (ob >= 0) {
        base = sql_.left(ob).trimmed();
        static const QRegularExpression orderBy(QStringLiteral("^order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
        QString order = sql_.mid(ob);
        order.remove(orderBy);
        static const QRegularExpression dir(QStringLiteral("\\s+(asc|desc)$"), QRegularExpression::CaseInsensitiveOption);
        for (QString k : topLevelSplit(order)) {
            SortKey key;
            auto m = dir.match(k);
            if (m.hasMatch()) {
                key.desc = m.captured(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
                k = k.left(m.capturedStart()).trimmed();
            }
            key.expr = k;
            keys_.push_back(key);
        }
    }
    order_ = base;   // kept whole for the position reading of other queries
    static const QRegularExpression simple(
        QStringLiteral("^\\s*select\\s+(.+?)\\s+from\\s+((?:\\[?[A-Za-z_]\\w*\\]?\\.)?\\[?[A-Za-z_]\\w*\\]?)"
                       "(?:\\s+(?:as\\s+)?([A-Za-z_]\\w*))?(?:\\s+where\\s+(.*))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression notSimple(
        QStringLiteral("\\b(join|group\\s+by|union|intersect|except|distinct|having|limit)\\b|\\b(count|sum|min|max|avg)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(QStringLiteral("^(where|order|limit|group|join|inner|left|right|cross|natural)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto m = simple.match(base);
    if (!m.hasMatch() || notSimple.match(base).hasMatch() || keyword.match(m.captured(3)).hasMatch()) return;
    select_ = m.captured(1).trimmed();
    from_ = m.captured(2) + (m.captured(3).isEmpty() ? QString() : QStringLiteral(" ") + m.captured(3));
    where_ = m.captured(4).trimmed();
    qual_ = m.captured(3).isEmpty() ? m.captured(2) : m.captured(3);
    if (!wanted_.isEmpty() && (select_ == QLatin1String("*") || select_.endsWith(QLatin1String(".*")))) {
        bool ok = true;
        for (const QString& f : wanted_) ok = ok && isIdentifier(f);
        if (ok) select_ = wanted_.join(QStringLiteral(", "));
    }
    // Keys are followed from page to page when they all go up, or when the
    // list is sorted downwards on one key (the newest documents first); other
    // lists sorted downwards are read by position from the nearest page known.
    bool up = true;
    for (const SortKey& k : keys_) up = up && !k.desc;
    keyed_ = up || (keys_.size() == 1 && keys_.front().desc);
    allDown_ = !keys_.empty();
    for (const SortKey& k : keys_) allDown_ = allDown_ && k.desc;
    keyColumns_ = keyed_ ? int(keys_.size()) : 0;
}

int PagedQuery::fieldIndex(const QString& name) const { return fieldIndexOf(fields_, name, names_); }

QString PagedQuery::countSql() const {
    if (!from_.isEmpty())
        return QStringLiteral("SELECT count(*) FROM ") + from_ + (where_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where_);
    return QStringLiteral("SELECT count(*) FROM (") + order_ + QStringLiteral(")");
}

int PagedQuery::rowCount() {
    if (count_ >= 0) return count_;
    ++statements_;
    count_ = db_->scalar(countSql(), params_).toInt();
    return count_;
}

void PagedQuery::setCount(int rows) {
    if (count_ < 0) count_ = qMax(0, rows);
}

int PagedQuery::knownRows() {
    if (count_ >= 0) return count_;
    page(0);
    if (count_ < 0) countFew();
    return count_ >= 0 ? count_ : known_;
}

// A selection of a table (a where) holding at most five pages of rows is counted
// at once, within a bounded number of the engine's steps (a millisecond or
// so): its list then shows its true length from the start, never the room of
// the whole table while its count is made apart. A selection the bound does
// not reach is left to that count.
void PagedQuery::countFew() {
    if (triedFew_ || from_.isEmpty() || where_.isEmpty()) return;
    triedFew_ = true;
    const int few = 5 * pageSize_;
    constexpr int kStepsBetweenLooks = 1000;
    constexpr int kLooks = 100;
    sqlite3* h = db_->handle();
    sqlite3_stmt* st = db_->prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM ") + from_ +
                                    QStringLiteral(" WHERE ") + where_ + QStringLiteral(" LIMIT ") +
                                    QString::number(few + 1) + QStringLiteral(")"));
    db_->bind(st, params_);
    int looks = 0;
    sqlite3_progress_handler(
        h, kStepsBetweenLooks, [](void* n) { return ++*static_cast<int*>(n) > kLooks ? 1 : 0; }, &looks);
    ++statements_;
    const int rc = sqlite3_step(st);
    const qint64 rows = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    steps_ += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
    sqlite3_reset(st);
    // interrupted, busy or anything else: the count made apart tells
    if (rc == SQLITE_ROW && rows >= 0 && rows <= few) count_ = int(rows);
}

void PagedQuery::refresh() {
    std::map<int, Page> forgotten;
    forgotten.swap(pages_);
    for (auto& [index, p] : forgotten) keepSpare(std::move(p));
    recent_.clear();
    lastKeys_.clear();
    firstKeys_.clear();
    endFirstKeys_.clear();
    endLastKeys_.clear();
    endPages_ = 0;
    atMost_ = -2;
    triedFew_ = false;
    count_ = -1;
    known_ = 0;
}

void PagedQuery::describe() {
    if (described_) return;
    Page p;
    load(-1, p);   // prepares the statement to read its columns
    described_ = true;
}

int PagedQuery::runPageStatement(const QString& sql, const QVariantList& params, int index, int nth, Page& into,
                                 QVariantList& last, QVariantList& head1) {
    const bool simpleQuery = !from_.isEmpty();
    const int first = simpleQuery ? 1 : 0;
    sqlite3_stmt* st = db_->prepare(sql);
    db_->bind(st, params);
    const int ncol = sqlite3_column_count(st) - first - keyColumns_;
    if (!described_) {
        fields_.clear();
        names_.clear();
        for (int c = first; c < first + ncol; ++c)
            fields_.push_back(columnField(st, c));
        described_ = true;
    }
    if (index < 0) {
        sqlite3_reset(st);
        return 0;
    }
    ++statements_;
    if (into.count == 0) into.rows.reserve(pageSize_, ncol);
    int n = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        into.rows.readRow(st, first, ncol);
        if (simpleQuery) into.rowids.push_back(sqlite3_column_int64(st, 0));
        ++into.count;
        ++n;
        if (keyColumns_ > 0 && into.count == 1) head1 = rowKeys(st, first + ncol);
        if (keyColumns_ > 0 && into.count == nth) last = into.count == 1 ? head1 : rowKeys(st, first + ncol);
    }
    steps_ += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) raiseFromSqlite(db_->handle(), rc);
    return n;
}

namespace {
QString whereOf(const QStringList& conds) {
    return conds.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}
} // namespace

void PagedQuery::readAfter(const QVariantList* anchor, qint64 skip, int take, int index, Page& into, QVariantList& nth,
                           QVariantList& head1) {
    const auto run = [&](const QString& sql, const QVariantList& params) {
        return runPageStatement(sql, params, index, take, into, nth, head1);
    };
    const QString head = pageHead();
    const QString orderBy = pageOrder();
    const QString limit = QStringLiteral(" LIMIT ? OFFSET ?");
    QStringList conds;
    if (!where_.isEmpty()) conds << QStringLiteral("(") + where_ + QStringLiteral(")");
    if (anchor && allDown_) {
        // Downwards on one key: the rows after the anchor that have a key
        // are a range of the key's index (read from where it starts, not
        // by skipping the rows before it); those without a key come last,
        // read once the others are all read.
        const QString& k = keys_.front().expr;
        QStringList range = conds;
        range << downwardRange();
        QVariantList rangeParams = params_;
        rangeParams << downwardParams(*anchor);
        QVariantList params = rangeParams;
        params << take << skip;
        const int got = run(head + whereOf(range) + orderBy + limit, params);
        if (index >= 0 && got < take) {
            qint64 nullSkip = 0;
            if (got == 0 && skip > 0) {
                ++statements_;
                nullSkip = qMax<qint64>(0, skip - db_->scalar(QStringLiteral("SELECT count(*) FROM ") + from_ + whereOf(range),
                                                              rangeParams)
                                                        .toLongLong());
            }
            QStringList nulls = conds;
            nulls << k + QStringLiteral(" IS NULL");
            params = params_;
            params << take - got << nullSkip;
            run(head + whereOf(nulls) + orderBy + limit, params);
        }
    } else {
        QVariantList params = params_;
        if (anchor) {
            conds << upwardRange();
            params << *anchor;
        }
        params << take << skip;
        run(head + whereOf(conds) + orderBy + limit, params);
    }
}

// Going the other way, the rows before an anchor that have a first key are a
// range of its index read from the anchor on; in a list upwards those without
// one come first, so they are read last, once the others are all read.
void PagedQuery::readBefore(const QVariantList* anchor, qint64 skip, int take, Page& into, QVariantList& nth,
                            QVariantList& head1) {
    const auto run = [&](const QString& sql, const QVariantList& params) {
        return runPageStatement(sql, params, 0, take, into, nth, head1);
    };
    const QString head = pageHead();
    const QString orderBy = reverseOrder();
    const QString limit = QStringLiteral(" LIMIT ? OFFSET ?");
    QStringList conds;
    if (!where_.isEmpty()) conds << QStringLiteral("(") + where_ + QStringLiteral(")");
    if (!anchor) {
        QVariantList params = params_;
        params << take << skip;
        run(head + whereOf(conds) + orderBy + limit, params);
        return;
    }
    QStringList range = conds;
    QVariantList rangeParams = params_;
    if (allDown_) {
        range << upwardRange();
        rangeParams << *anchor;
    } else {
        range << downwardRange();
        rangeParams << downwardParams(*anchor);
    }
    QVariantList params = rangeParams;
    params << take << skip;
    const int got = run(head + whereOf(range) + orderBy + limit, params);
    if (allDown_ || got >= take) return;
    qint64 nullSkip = 0;
    if (got == 0 && skip > 0) {
        ++statements_;
        nullSkip = qMax<qint64>(
            0, skip - db_->scalar(QStringLiteral("SELECT count(*) FROM ") + from_ + whereOf(range), rangeParams).toLongLong());
    }
    QStringList nulls = conds;
    nulls << keys_.front().expr + QStringLiteral(" IS NULL");
    params = params_;
    params << take - got << nullSkip;
    run(head + whereOf(nulls) + orderBy + limit, params);
}

void PagedQuery::loadKeyedPage(int index, Page& into, QVariantList& last, QVariantList& head1) {
    // the nearest page before this one whose last row is known
    const int anchor = anchorBefore(index);
    const qint64 offset = qint64(qMax(0, index - anchor - 1)) * pageSize_;
    readAfter(anchor >= 0 ? &lastKeys_[anchor] : nullptr, offset, pageSize_, index, into, last, head1);
}

void PagedQuery::load(int index, Page& into) {
    const bool simpleQuery = !from_.isEmpty();
    QVariantList last, head1;
    if (simpleQuery && index >= 0 && loadFromEnd(index, into)) return;
    if (!simpleQuery) {
        QVariantList params = params_;
        params << pageSize_ << qMax(0, index) * pageSize_;
        runPageStatement(QStringLiteral("SELECT * FROM (") + sql_ + QStringLiteral(") LIMIT ? OFFSET ?"), params, index,
                         pageSize_, into, last, head1);
    } else {
        loadKeyedPage(index, into, last, head1);
    }
    if (index < 0) return;
    if (!last.isEmpty()) lastKeys_[index] = last;
    if (!head1.isEmpty()) firstKeys_[index] = head1;
    known_ = qMax(known_, index * pageSize_ + into.count);
    // a short page is the last one: the rows are counted (a first page read
    // on a changed file may be short while later ones were read: keep the most)
    if (into.count < pageSize_ && (into.count > 0 || index == 0) && count_ < 0) count_ = known_;
}

// A page of rows from the end is read the other way from the nearest page of
// them nearer the end (or from the end itself), or in the list's order from
// the nearest one further from it, whichever steps over fewer rows.
void PagedQuery::loadEndPage(int index, Page& into) {
    int nearer = -1, further = -1;
    for (auto it = endFirstKeys_.lower_bound(index); it != endFirstKeys_.begin();) {
        --it;
        if (usableAnchor(it->second)) {
            nearer = it->first;
            break;
        }
    }
    for (auto it = endLastKeys_.upper_bound(index); it != endLastKeys_.end(); ++it)
        if (usableAnchor(it->second)) {
            further = it->first;
            break;
        }
    const qint64 backward = qint64(index - nearer - 1) * pageSize_;
    QVariantList first, last;
    if (further >= 0 && qint64(further - index - 1) * pageSize_ < backward) {
        // in the list's order after the last row of the page further from
        // the end: the rows are all there, unless the file changed
        readAfter(&endLastKeys_.at(further), qint64(further - index - 1) * pageSize_, pageSize_, index, into, last,
                  first);
        if (into.count == pageSize_) {
            into.rows.reverse();
            std::reverse(into.rowids.begin(), into.rowids.end());
            endFirstKeys_[index] = first;
            endLastKeys_[index] = last;
            return;
        }
        into.rows.clear();
        into.rowids.clear();
        into.count = 0;
        first.clear();
        last.clear();
    }
    readBefore(nearer >= 0 ? &endFirstKeys_.at(nearer) : nullptr, backward, pageSize_, into, first, last);
    ++fromEnd_;
    if (!last.isEmpty()) endLastKeys_[index] = last;
    if (!first.isEmpty() && into.count == pageSize_) endFirstKeys_[index] = first;
    // a short page holds the first row of the list: the rows are counted
    if (into.count < pageSize_ && (into.count > 0 || index == 0) && count_ < 0) count_ = index * pageSize_ + into.count;
}

// Before the count, the rows read from the start and those read from the end
// may meet: the same row at a place and at a distance from the last row tells
// how many rows there are.
void PagedQuery::meetEnds() {
    if (count_ >= 0 || endPages_ == 0) return;
    QHash<qint64, int> fromEnd;
    for (const auto& [key, p] : pages_)
        if (key <= -2)
            for (int i = 0; i < p.count && i < int(p.rowids.size()); ++i) fromEnd.insert(p.rowids[size_t(i)], (-2 - key) * pageSize_ + i);
    for (const auto& [key, p] : pages_) {
        if (key < 0) continue;
        for (int i = 0; i < p.count && i < int(p.rowids.size()); ++i) {
            const auto d = fromEnd.constFind(p.rowids[size_t(i)]);
            if (d == fromEnd.constEnd()) continue;
            count_ = key * pageSize_ + i + *d + 1;
            return;
        }
    }
}

int PagedQuery::rowsAtMost() {
    if (atMost_ >= -1) return atMost_;
    atMost_ = -1;
    if (from_.isEmpty()) return atMost_;
    // rowids are told apart by the engine and start at 1: there are no more
    // rows than the largest one (the largest is found in the table's tree)
    const qint64 largest =
        db_->scalar(QStringLiteral("SELECT max(") + qual_ + QStringLiteral(".rowid) FROM ") + from_).toLongLong();
    atMost_ = int(std::clamp<qint64>(largest, 0, std::numeric_limits<int>::max() - 1));
    return atMost_;
}

// ---------------------------------------------------------------- page statements

// The key columns of the statement's row (from column `from` on), then its rowid.
QVariantList PagedQuery::rowKeys(sqlite3_stmt* st, int from) const {
    QVariantList keys;
    for (int k = 0; k < keyColumns_; ++k) keys << rawValue(st, from + k);
    keys << QVariant(qlonglong(sqlite3_column_int64(st, 0)));
    return keys;
}

QStringList PagedQuery::keyExpressions() const {
    QStringList out;
    for (const SortKey& k : keys_) out << k.expr;
    return out + ties_;
}

QString PagedQuery::pageHead() const {
    QString head = QStringLiteral("SELECT ") + qual_ + QStringLiteral(".rowid, ") + select_;
    if (keyColumns_ > 0) head += QStringLiteral(", ") + keyExpressions().join(QStringLiteral(", "));
    return head + QStringLiteral(" FROM ") + from_;
}

// The sort keys, then the columns that follow them in the index that serves
// the order (so the index gives the rows in their order: no sort), then the
// rowid, each in the direction of the keys.
QString PagedQuery::pageOrder() const {
    QStringList order;
    for (const SortKey& k : keys_) order << k.expr + (k.desc ? QStringLiteral(" DESC") : QString());
    const QString dir = allDown_ ? QStringLiteral(" DESC") : QString();
    for (const QString& t : ties_) order << t + dir;
    order << qual_ + QStringLiteral(".rowid") + dir;
    return QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

// Rows after an anchor, going up: (keys, ties, rowid) > (anchor's values).
QString PagedQuery::upwardRange() const {
    QStringList lhs = keyExpressions(), marks;
    lhs << qual_ + QStringLiteral(".rowid");
    for (int i = 0; i < lhs.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("(") + lhs.join(QStringLiteral(", ")) + QStringLiteral(") > (") + marks.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

// Rows after an anchor, going down on every key (a list downwards on one
// key, or a list upwards read from its end): a smaller first key, or the same
// and, key after key, a smaller value or none (Null sorts last going down),
// then a smaller rowid. The anchor's values are never Null. The first key
// bounds the range so that its index is read from the anchor on; rows with
// no first key are not in it.
QString PagedQuery::downwardRange() const {
    const QStringList terms = keyExpressions();
    QString after = qual_ + QStringLiteral(".rowid < ?");
    for (qsizetype i = terms.size() - 1; i >= 1; --i) {
        const QString& t = terms[i];
        after = QStringLiteral("(") + t + QStringLiteral(" < ? OR ") + t + QStringLiteral(" IS NULL OR (") + t +
                QStringLiteral(" = ? AND ") + after + QStringLiteral("))");
    }
    const QString& k = terms.front();
    return QStringLiteral("(") + k + QStringLiteral(" <= ? AND (") + k + QStringLiteral(" < ? OR ") + after +
           QStringLiteral("))");
}

QVariantList PagedQuery::downwardParams(const QVariantList& anchor) const {
    QVariantList out{anchor[0], anchor[0]};
    for (qsizetype i = 1; i + 1 < anchor.size(); ++i) out << anchor[i] << anchor[i];
    out << anchor.back();
    return out;
}

// The order of the list turned round: every key, tie and the rowid the other
// way (Null, first going up, comes last).
QString PagedQuery::reverseOrder() const {
    QStringList order;
    const auto flip = [](bool desc) { return desc ? QString() : QStringLiteral(" DESC"); };
    for (const SortKey& k : keys_) order << k.expr + flip(k.desc);
    for (const QString& t : ties_) order << t + flip(allDown_);
    order << qual_ + QStringLiteral(".rowid") + flip(allDown_);
    return QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

int PagedQuery::anchorBefore(int index) const {
    if (!keyed_ || index <= 0) return -1;
    auto it = lastKeys_.lower_bound(index);
    while (it != lastKeys_.begin()) {
        --it;
        if (usableAnchor(it->second)) return it->first;
    }
    return -1;
}

int PagedQuery::anchorAfter(int index) const {
    if (!keyed_) return -1;
    for (auto it = firstKeys_.upper_bound(index); it != firstKeys_.end(); ++it)
        if (usableAnchor(it->second)) return it->first;
    return -1;
}

bool PagedQuery::loadFromEnd(int index, Page& into) {
    if (count_ < 0 || qint64(index) * pageSize_ >= count_) return false;
    const int begin = index * pageSize_;
    const int rows = qMin(begin + pageSize_, count_) - begin;
    // rows the engine steps over either way
    const int before = anchorBefore(index);
    const qint64 forward = qint64(index - before - 1) * pageSize_;
    const int after = anchorAfter(index);
    const qint64 backward = after >= 0 ? qint64(after - index - 1) * pageSize_ : qint64(count_) - begin - rows;
    if (backward >= forward) return false;
    // rows before the later page's first row: going the other way, the rows after it
    QVariantList lastRow, firstRow;
    readBefore(after >= 0 ? &firstKeys_.at(after) : nullptr, backward, rows, into, firstRow, lastRow);
    if (into.count != rows) {
        into.rows.clear();
        into.rowids.clear();
        into.count = 0;
        return false;
    }
    into.rows.reverse();
    std::reverse(into.rowids.begin(), into.rowids.end());
    ++fromEnd_;
    if (!firstRow.isEmpty()) firstKeys_[index] = firstRow;
    if (!lastRow.isEmpty() && rows == pageSize_) lastKeys_[index] = lastRow;
    return true;
}

namespace {

// The plan of a statement: its lines, and the index it reads ("" = none).
struct Plan {
    QStringList lines;
    QString index;
    bool sorts() const {
        for (const QString& l : lines)
            if (l.contains(QLatin1String("TEMP B-TREE"))) return true;
        return false;
    }
    bool searches() const {
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("SEARCH"))) return true;
        return false;
    }
};

Plan planOf(Database& db, const QString& sql, const QVariantList& params) {
    static const QRegularExpression usingIndex(QStringLiteral("USING (?:COVERING )?INDEX (\\S+)"));
    Plan p;
    sqlite3_stmt* st = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    db.bind(st, params);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        p.lines << line;
        const auto m = usingIndex.match(line);
        if (m.hasMatch() && p.index.isEmpty()) p.index = m.captured(1);
    }
    sqlite3_reset(st);
    return p;
}

QString bareName(QString e) {
    e = e.trimmed();
    if (const int dot = e.lastIndexOf('.'); dot >= 0) e = e.mid(dot + 1);
    if (e.startsWith('[') && e.endsWith(']')) e = e.mid(1, e.size() - 2);
    if (e.startsWith('"') && e.endsWith('"')) e = e.mid(1, e.size() - 2);
    return e;
}

} // namespace

// Where the index that serves the order has columns after the sort keys (the
// documents by number, whose key is the number and the line), ordering by
// the keys and then the rowid makes the engine sort each page. Ordering by
// those columns too follows the index as it is: kept only when the engine's
// plan shows the sort gone and the same index searched.
void PagedQuery::chooseTieBreak() {
    ties_.clear();
    keyColumns_ = keyed_ ? int(keys_.size()) : 0;
    if (!keyed_ || keys_.empty() || from_.isEmpty()) return;
    // The choice depends on the statement and the file's indexes only: a
    // list read again (a search run again with other values) reuses it.
    // Lists are read by the window's thread.
    static QHash<QString, QStringList> chosen;
    QString key;
    try {
        key = db_->path() + QLatin1Char('\n') + db_->scalar(QStringLiteral("PRAGMA schema_version")).toString() +
              QLatin1Char('\n') + sql_;
    } catch (const std::exception&) {
    }
    if (!key.isEmpty()) {
        const auto known = chosen.constFind(key);
        if (known != chosen.constEnd()) {
            ties_ = *known;
            keyColumns_ = int(keys_.size()) + int(ties_.size());
            return;
        }
    }
    const struct Remember {
        const QString& key;
        const QStringList& ties;
        ~Remember() {
            if (key.isEmpty()) return;
            if (chosen.size() > 200) chosen.clear();
            chosen.insert(key, ties);
        }
    } remember{key, ties_};
    try {
        QVariantList anchor;
        for (size_t i = 0; i < keys_.size(); ++i) anchor << QStringLiteral("0");
        const auto anchoredPlan = [&] {
            QVariantList params = params_;
            QStringList conds;
            if (!where_.isEmpty()) conds << QStringLiteral("(") + where_ + QStringLiteral(")");
            QVariantList a = anchor;
            for (int i = 0; i < ties_.size(); ++i) a << QStringLiteral("0");
            a << qlonglong(1);
            if (allDown_) {
                conds << downwardRange();
                params << downwardParams(a);
            } else {
                conds << upwardRange();
                params << a;
            }
            params << pageSize_ << 0;
            return planOf(*db_, pageHead() + QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND ")) + pageOrder() +
                                    QStringLiteral(" LIMIT ? OFFSET ?"),
                          params);
        };
        const Plan before = anchoredPlan();
        if (!before.sorts() || before.index.isEmpty()) return;
        const int dot = from_.section(' ', 0, 0).indexOf('.');
        const QString schema = dot > 0 ? bareName(from_.left(dot)) : QString();
        sqlite3_stmt* st = db_->prepare(schema.isEmpty() ? QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno")
                                                         : QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"));
        db_->bind(st, schema.isEmpty() ? QVariantList{before.index} : QVariantList{before.index, schema});
        QStringList columns;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            columns << (name ? QString::fromUtf8(name) : QString());
        }
        sqlite3_reset(st);
        if (columns.size() <= int(keys_.size())) return;
        for (size_t i = 0; i < keys_.size(); ++i)
            if (columns[qsizetype(i)].isEmpty() || !isIdentifier(bareName(keys_[i].expr)) ||
                columns[qsizetype(i)].compare(bareName(keys_[i].expr), Qt::CaseInsensitive) != 0)
                return;
        QStringList ties;
        for (qsizetype i = qsizetype(keys_.size()); i < columns.size() && !columns[i].isEmpty(); ++i)
            ties << qual_ + QStringLiteral(".") + columns[i];
        if (ties.isEmpty()) return;
        ties_ = ties;
        keyColumns_ = int(keys_.size()) + int(ties_.size());
        const Plan after = anchoredPlan();
        if (after.sorts() || after.index.compare(before.index, Qt::CaseInsensitive) != 0 || !after.searches()) {
            ties_.clear();
            keyColumns_ = int(keys_.size());
        }
    } catch (const std::exception&) {
        ties_.clear();
        keyColumns_ = int(keys_.size());
    }
}

PagedQuery::Page& PagedQuery::page(int index) { return cachedPage(index); }

PagedQuery::Page& PagedQuery::cachedPage(int key) {
    auto it = pages_.find(key);
    if (it != pages_.end()) {
        if (recent_.front() != key) {
            recent_.remove(key);
            recent_.push_front(key);
        }
        return it->second;
    }
    Page p = sparePage();
    if (key >= 0) load(key, p);
    else loadEndPage(-2 - key, p);
    while (int(pages_.size()) >= keptPages_) {
        auto old = pages_.find(recent_.back());
        if (old->first <= -2) --endPages_;
        Page evicted = std::move(old->second);
        pages_.erase(old);
        keepSpare(std::move(evicted));
        recent_.pop_back();
    }
    recent_.push_front(key);
    if (key <= -2) ++endPages_;
    Page& kept = pages_.emplace(key, std::move(p)).first->second;
    meetEnds();
    return kept;
}

PagedQuery::Page PagedQuery::sparePage() {
    if (spare_.empty()) return Page();
    Page p = std::move(spare_.back());
    spare_.pop_back();
    p.rows.clear();
    p.rowids.clear();
    p.count = 0;
    return p;
}

void PagedQuery::keepSpare(Page&& p) {
    // no more room kept than the pages kept would hold
    if (int(pages_.size() + spare_.size()) < keptPages_) spare_.push_back(std::move(p));
}

QVariant PagedQuery::value(int row, int field) {
    if (row < 0 || field < 0) return QVariant();
    return pageView(row / pageSize_).value(row % pageSize_, field);
}

QString PagedQuery::text(int row, int field) {
    if (row < 0 || field < 0) return QString();
    return pageView(row / pageSize_).text(row % pageSize_, field);
}

PagedQuery::PageView PagedQuery::pageView(int index) {
    const Page& p = page(index);
    PageView v;
    v.rows_ = &p.rows;
    v.fields_ = &fields_;
    v.count_ = p.count;
    return v;
}

PagedQuery::PageView PagedQuery::endPageView(int index) {
    PageView v;
    if (from_.isEmpty() || index < 0) return v;
    const Page& p = cachedPage(-2 - index);
    v.rows_ = &p.rows;
    v.fields_ = &fields_;
    v.count_ = p.count;
    return v;
}

QVariant PagedQuery::PageView::value(int row, int field) const {
    if (row < 0 || row >= count() || field < 0 || field >= int(fields_->size())) return QVariant();
    return rows_->value(rows_->cell(row, field), (*fields_)[size_t(field)].type);
}

QString PagedQuery::PageView::text(int row, int field) const {
    if (row < 0 || row >= count() || field < 0 || field >= int(fields_->size())) return QString();
    const RowStore::Cell& c = rows_->cell(row, field);
    if (c.kind() == 3 || c.kind() == 0) return rows_->text(c);
    return vb::Str(rows_->value(c, (*fields_)[size_t(field)].type));
}

QVariant PagedQuery::valueFromEnd(int distance, int field) {
    if (distance < 0 || field < 0) return QVariant();
    return endPageView(distance / pageSize_).value(distance % pageSize_, field);
}

QString PagedQuery::textFromEnd(int distance, int field) {
    if (distance < 0 || field < 0) return QString();
    return endPageView(distance / pageSize_).text(distance % pageSize_, field);
}

qint64 PagedQuery::rowidFromEnd(int distance) {
    if (distance < 0 || from_.isEmpty()) return -1;
    const Page& p = cachedPage(-2 - distance / pageSize_);
    const int r = distance % pageSize_;
    return r < p.count && r < int(p.rowids.size()) ? p.rowids[size_t(r)] : -1;
}

qint64 PagedQuery::rowid(int row) {
    if (row < 0) return -1;
    Page& p = page(row / pageSize_);
    const int r = row % pageSize_;
    if (r >= p.count || p.rowids.empty()) return -1;
    return p.rowids[size_t(r)];
}

} // namespace db
