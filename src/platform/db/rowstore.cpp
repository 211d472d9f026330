// The row store: the rows a recordset has read, each value in one 8-byte
// cell, and the values made from the cells when a field is read.
#include "platform/db/db.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace db {

// How a cell reads: the low 3 bits of its word.
//   0 Null; 1 an integer of 61 bits, shifted; 2 a real whose 3 lowest bits
//   are 0 (0, round figures, halves and quarters), as it is; 3 a text: offset
//   in the buffer in the high 32 bits, length in bits 3-31; 4 an integer, 5 a
//   real, 6 a text of 512 MB or more, in the buffer at the offset of the high
//   32 bits (a text's 8-byte length first).
namespace {
enum : quint64 { tagNull, tagInteger, tagReal, tagText, tagIntegerApart, tagRealApart, tagLongText };
constexpr size_t kMinBlockCells = 64;
constexpr size_t kMaxBlockCells = 32768;   // 256 KB
constexpr quint64 kMaxShortText = (quint64(1) << 29) - 1;
} // namespace

void RowStore::clear() {
    // the first block is kept for the next rows (a cursor reads one row at a time)
    if (blocks_.size() > 1) blocks_.resize(1);
    blockCap_ = allocated_ = blocks_.empty() ? 0 : firstCap_;
    blockUsed_ = 0;
    start_.clear();
    arena_.clear();
}

RowStore::Cell* RowStore::room(size_t count) {
    if (blocks_.empty() || blockCap_ - blockUsed_ < count) {
        // blocks grow with the rows read, so a small read takes little room
        const size_t cap = std::max(count, std::clamp(allocated_, kMinBlockCells, kMaxBlockCells));
        blocks_.emplace_back(new Cell[cap]);
        if (blocks_.size() == 1) firstCap_ = cap;
        allocated_ += cap;
        blockCap_ = cap;
        blockUsed_ = 0;
    }
    Cell* row = blocks_.back().get() + blockUsed_;
    blockUsed_ += count;
    return row;
}

size_t RowStore::arenaOffset(size_t bytes) {
    const size_t off = arena_.size();
    if (off + bytes > 0xFFFFFFFFu) raise(7, QStringLiteral("Mémoire insuffisante."));
    return off;
}

quint64 RowStore::integerApart(qint64 v) {
    const size_t off = arenaOffset(sizeof v);
    arena_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return (quint64(off) << 32) | tagIntegerApart;
}

quint64 RowStore::realApart(double v) {
    const size_t off = arenaOffset(sizeof v);
    arena_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return (quint64(off) << 32) | tagRealApart;
}

quint64 RowStore::packText(const char* p, size_t n) {
    if (Q_LIKELY(n <= kMaxShortText)) {
        const size_t off = arena_.size();
        if (Q_UNLIKELY(off + n > 0xFFFFFFFFu)) arenaOffset(n);
        arena_.append(p, n);
        return (quint64(off) << 32) | (quint64(n) << 3) | tagText;
    }
    const quint64 len = n;
    const size_t off = arenaOffset(sizeof len + n);
    arena_.append(reinterpret_cast<const char*>(&len), sizeof len);
    arena_.append(p, n);
    return (quint64(off) << 32) | tagLongText;
}

inline quint64 RowStore::pack(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        return Q_LIKELY((i << 3) >> 3 == i) ? (quint64(i) << 3) | tagInteger : integerApart(i);
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        const quint64 bits = std::bit_cast<quint64>(d);
        return (bits & 7) == 0 ? bits | tagReal : realApart(d);
    }
    case SQLITE_NULL: return tagNull;
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return packText(p, size_t(sqlite3_value_bytes(v)));
    }
    }
}

void RowStore::readRow(sqlite3_stmt* st, int first, int count, int at) {
    Cell* row = room(size_t(qMax(0, count)));
    // one call per column: the value's own accessors take no lock
    for (int c = 0; c < count; ++c) row[c].w_ = pack(sqlite3_column_value(st, first + c));
    if (at < 0) start_.push_back(row);
    else start_[size_t(at)] = row;
}

void RowStore::appendRow(sqlite3_value** values, int count) {
    Cell* row = room(size_t(qMax(0, count)));
    for (int c = 0; c < count; ++c) row[c].w_ = pack(values[c]);
    start_.push_back(row);
}

void RowStore::keepRows(const std::vector<int>& order) {
    std::vector<Cell*> kept;
    kept.reserve(order.size());
    for (int at : order) kept.push_back(start_[size_t(at)]);
    start_ = std::move(kept);
}

void RowStore::reserve(int rows, int cols) {
    const size_t cells = size_t(qMax(0, rows)) * size_t(qMax(0, cols));
    start_.reserve(start_.size() + size_t(qMax(0, rows)));
    if (cells > 0 && (blocks_.empty() || blockCap_ - blockUsed_ < cells)) {
        blocks_.emplace_back(new Cell[cells]);
        if (blocks_.size() == 1) firstCap_ = cells;
        allocated_ += cells;
        blockCap_ = cells;
        blockUsed_ = 0;
    }
    // texts of list columns are short: about eight bytes a cell
    arena_.reserve(arena_.size() + cells * 8);
}

void RowStore::appendNullRow(int count) {
    Cell* row = room(size_t(qMax(0, count)));
    for (int c = 0; c < count; ++c) row[c].w_ = tagNull;
    start_.push_back(row);
}

void RowStore::erase(int row) { start_.erase(start_.begin() + row); }

void RowStore::reverse() { std::reverse(start_.begin(), start_.end()); }

qint64 RowStore::integer(const Cell& c) const {
    if ((c.w_ & 7) == tagInteger) return qint64(c.w_) >> 3;
    qint64 v;
    std::memcpy(&v, arena_.data() + (c.w_ >> 32), sizeof v);
    return v;
}

double RowStore::real(const Cell& c) const {
    if ((c.w_ & 7) == tagReal) return std::bit_cast<double>(c.w_ & ~quint64(7));
    double v;
    std::memcpy(&v, arena_.data() + (c.w_ >> 32), sizeof v);
    return v;
}

namespace {
// Most texts are plain ASCII: they are read without UTF-8 decoding.
bool plainAscii(const char* p, qsizetype n) {
    for (qsizetype k = 0; k < n; ++k)
        if (static_cast<unsigned char>(p[k]) >= 0x80) return false;
    return true;
}
} // namespace

QString RowStore::text(const Cell& c) const {
    switch (c.kind()) {
    case 3: {
        const char* p = arena_.data() + (c.w_ >> 32);
        qsizetype n;
        if ((c.w_ & 7) == tagText) n = qsizetype((c.w_ >> 3) & kMaxShortText);
        else {
            quint64 len;
            std::memcpy(&len, p, sizeof len);
            p += sizeof len;
            n = qsizetype(len);
        }
        return plainAscii(p, n) ? QString::fromLatin1(p, n) : QString::fromUtf8(p, n);
    }
    case 1: return QString::number(integer(c));
    case 2: return vb::Str(QVariant(real(c)));
    default: return QString();
    }
}

QVariant RowStore::stored(const Cell& c) const {
    switch (c.kind()) {
    case 1: return QVariant(qlonglong(integer(c)));
    case 2: return QVariant(real(c));
    case 3: return QVariant(text(c));
    default: return QVariant();
    }
}

QVariant RowStore::value(const Cell& c, FieldType type) const {
    if (c.kind() == 0) return QVariant();
    switch (type) {
    case FieldType::Text:
        return text(c);
    case FieldType::Memo:
        if (c.kind() == 1) return QVariant(qlonglong(integer(c)));
        if (c.kind() == 2) return QVariant(real(c));
        return text(c);
    case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
        if (c.kind() == 1) return QVariant(int(integer(c)));
        if (c.kind() == 2) return QVariant(int(std::lround(real(c))));
        return QVariant(int(vb::Val(text(c))));
    case FieldType::Single: case FieldType::Double: case FieldType::Currency:
        if (c.kind() == 2) return QVariant(real(c));
        if (c.kind() == 1) return QVariant(double(integer(c)));
        if (type == FieldType::Currency) return QVariant(vb::Money::fromText(text(c)).toDouble());
        return QVariant(vb::Val(text(c)));
    case FieldType::Boolean:
        if (c.kind() == 1) return QVariant(integer(c) != 0);
        if (c.kind() == 2) return QVariant(real(c) != 0);
        return QVariant(vb::Val(text(c)) != 0);
    case FieldType::Date: {
        QString s = text(c);
        QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid()) {
            QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        }
        return dt.isValid() ? QVariant(dt) : QVariant(s);
    }
    }
    return QVariant();
}

} // namespace db
