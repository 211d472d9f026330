// The recordset: rows read into a row store (rowstore.cpp), moves, fields by
// name, add, edit, update and delete of the current row, seek on a named index.
#include "platform/db/db.h"
#include "platform/db/cursor.h"
#include "platform/db/internal.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <cmath>
#include <sqlite3.h>

namespace db {

namespace {
// Alias of the column that analyse() puts first in a rewritten statement. load() takes it as the
// row's rowid and leaves it out of fields_.
const char* kRowid = "zz_rowid";

// Only a full pair is removed: "[Orders]" gives "Orders", while "[Orders" comes back unchanged.
QString stripBrackets(QString s) {
    if (s.startsWith('[') && s.endsWith(']')) s = s.mid(1, s.size() - 2);
    return s;
}
} // namespace

namespace {
// Test updatable before using the rest: analyse() can return with schema and table filled in and
// updatable still false.
struct SelectShape {
    bool updatable = false;
    QString schema, table;
    QString rewritten;
    QString qualifier;   // how the statement names the table (alias or table)
    QString from;        // the statement from its FROM on
};

// Decides whether a statement reads whole rows of a single table, so that each row can be tied to
// a rowid and written back. In outline, "select * from t where a = 1" becomes "select t.rowid AS
// zz_rowid, * from t where a = 1". Whatever does not fit is returned with updatable false, and
// load() then runs it as written, read-only.
SelectShape analyse(const QString& sql) {
    SelectShape s;
    // Group 2 is the prefix of a "x.*", group 3 the table with its optional schema, group 5 the
    // word after the table, which may be an alias or already the next clause.
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(?:(\\*)|([A-Za-z_][\\w]*)\\.\\*)\\s+from\\s+((?:\\[?[A-Za-z_]\\w*\\]?\\.)?\\[?[A-Za-z_]\\w*\\]?)"
                       "(\\s+(?:as\\s+)?([A-Za-z_]\\w*))?(\\s|;|$)"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(sql);
    if (!m.hasMatch()) return s;
    QString rest = sql.mid(m.capturedEnd(3));
    // Searched in all the text after the table name, so a join or union inside a subquery of the
    // WHERE also makes the recordset read-only. The last alternative catches a second table, as in
    // "from a x, b".
    static const QRegularExpression notSimple(QStringLiteral("\\b(join|group\\s+by|union|distinct|having)\\b|^\\s*(as\\s+)?\\w*\\s*,"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (notSimple.match(rest).hasMatch()) return s;
    QString alias = m.captured(5);
    // In "select * from t where a = 1" the pattern takes "where" for the alias. Without this test
    // the rowid would be asked of a table called "where".
    static const QRegularExpression keyword(QStringLiteral("^(where|order|limit)$"), QRegularExpression::CaseInsensitiveOption);
    if (keyword.match(alias).hasMatch()) alias.clear();
    QString from = m.captured(3);
    QStringList parts = from.split('.');
    if (parts.size() == 2) { s.schema = stripBrackets(parts[0]); s.table = stripBrackets(parts[1]); }
    else s.table = stripBrackets(parts[0]);
    QString prefix = m.captured(2);
    // The prefix must name the table the way the statement does: "select x.* from t x" passes,
    // "select t.* from t x" does not.
    if (!prefix.isEmpty() && prefix.compare(alias.isEmpty() ? s.table : alias, Qt::CaseInsensitive) != 0) return s;
    // Once a table has an alias, SQL knows it by the alias alone, so the alias wins over schema
    // and table.
    QString qual = alias.isEmpty() ? (s.schema.isEmpty() ? ident(s.table) : ident(s.schema) + "." + ident(s.table))
                                   : ident(alias);
    static const QRegularExpression select(QStringLiteral("select"), QRegularExpression::CaseInsensitiveOption);
    // The pattern allows only blanks before "select", so the first one found is the statement's
    // own; 6 is the length of the word.
    int selectEnd = sql.indexOf(select) + 6;
    s.rewritten = sql.left(selectEnd) + " " + qual + ".rowid AS " + kRowid + "," + sql.mid(selectEnd);
    s.qualifier = qual;
    // Searched backwards from just before the table name, which gives the FROM in front of it. In
    // "select * from t" the table starts at 14, the search starts at 13 and stops at 9.
    s.from = sql.mid(sql.lastIndexOf(QLatin1StringView("from"), m.capturedStart(3) - 1, Qt::CaseInsensitive));
    s.updatable = true;
    return s;
}
} // namespace

// The statement and its parameters stay in the recordset, since requery() runs them again through
// load().
std::unique_ptr<Recordset> Recordset::open(DatabasePtr db, const QString& sql, const QVariantList& params) {
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->db_ = std::move(db);
    rs->sql_ = sql;
    rs->params_ = params;
    rs->load();
    return rs;
}

// Opens a whole table in the order of its primary key, with rowid last to settle ties; with no key
// fields the order is rowid alone. Table mode is what setIndex() and seek() require.
std::unique_ptr<Recordset> Recordset::openTable(DatabasePtr db, const QString& table) {
    // The name goes into the statement as it is, without ident(), so it has to be checked before
    // the text is built.
    if (!validIdentifier(table)) raise(errTableNotFound);
    if (!db->tableExists(table)) raise(errTableNotFound, jetText(errTableNotFound) + " (" + table + ")");
    QStringList key = db->indexFields(table, "PrimaryKey");
    QString order;
    for (const QString& k : key) order += ident(k) + ", ";
    QString sql = "select * from " + table + " order by " + order + "rowid";
    std::unique_ptr<Recordset> rs(new Recordset);
    // Moved only here, since the calls above still use db.
    rs->db_ = std::move(db);
    rs->sql_ = sql;
    rs->tableMode_ = true;
    rs->indexFields_ = key;
    rs->load();
    return rs;
}

// Reads everything again from sql_ and params_: ends any edit, drops the old rows, works out
// whether the rows can be written back, then fills rows_ and rowids_ in parallel (the same index
// is the same row) and stands on the first row. Updatable statements try loadHandedOver() first
// and fall back on stepping through the columns.
void Recordset::load() {
    mode_ = EditMode::None;
    pending_.clear();
    touched_.clear();
    rows_.clear();
    rowids_.clear();
    SelectShape shape = analyse(sql_);
    QString sql = shape.updatable ? shape.rewritten : sql_;
    // Without an updatable shape table_ stays empty; otherwise it is "schema.table" or "table",
    // which qualifiedTable() splits again.
    table_ = shape.updatable ? (shape.schema.isEmpty() ? shape.table : shape.schema + "." + shape.table) : QString();
    hasRowid_ = shape.updatable;
    if (shape.updatable && !db_->tableExists(shape.table, shape.schema))
        raise(errTableNotFound, jetText(errTableNotFound) + " (" + shape.table + ")");
    sqlite3_stmt* st = db_->prepare(sql);
    db_->bind(st, params_);
    int ncol = sqlite3_column_count(st);
    int first = hasRowid_ ? 1 : 0;
    fields_.clear();
    // These caches hold statements, quoted names and indexes made from the previous fields. Kept
    // past this point, they could point at the wrong column.
    rereadSql_.clear();
    inserts_.clear();
    quoted_.clear();
    quotedTable_.clear();
    nameCache_.clear();
    literalCache_ = {};
    for (int c = first; c < ncol; ++c)
        fields_.push_back(columnField(st, c));
    const int nf = int(fields_.size());
    if (hasRowid_ && nf > 0) {
        // The rows handed over by the engine as it makes them (the values it
        // already holds), rather than asked for again column by column.
        static const QRegularExpression orderByNumber(QStringLiteral("\\border\\s+by\\s+\\d"),
                                                      QRegularExpression::CaseInsensitiveOption);
        // The handed-over statement has a single result column, the call itself. "order by 2"
        // would have nothing to refer to and "order by 1" would sort by the call's result, so such
        // statements are read the usual way.
        if (!orderByNumber.match(shape.from).hasMatch()) {
            // Builds, in outline, "select zz_keep_row(t.rowid, t.a, t.b) from t where ...", with
            // the columns in the order of fields_.
            QString keep = "select zz_keep_row(" + shape.qualifier + ".rowid";
            for (int c = first; c < ncol; ++c) keep += ", " + shape.qualifier + "." + ident(QString::fromUtf8(sqlite3_column_name(st, c)));
            sqlite3_reset(st);
            // A false answer comes before any row is read, so rows_ and rowids_ are still empty
            // for the loop below.
            if (loadHandedOver(keep + ") " + shape.from)) return;
            // the cache may have let the first statement go meanwhile
            st = db_->prepare(sql);
            db_->bind(st, params_);
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        rows_.readRow(st, first, nf);
        // Pushed once for each readRow(), so that rowids_[i] belongs to row i.
        if (hasRowid_) rowids_.push_back(sqlite3_column_int64(st, 0));
    }
    // Reset comes before the error is raised, so a failed read does not leave the statement active
    // when the exception goes out.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) raiseSqlite(db_->handle(), rc);
    pos_ = 0;
}

namespace {
// Where zz_keep_row puts the rows of the recordset reading on this thread.
struct RowSink {
    RowStore* rows;
    std::vector<qint64>* rowids;
    // The number of fields without the rowid; sqlKeepRow() expects one argument more.
    int fields;
};
// Set only while loadHandedOver() steps its statement. One per thread, so recordsets read on
// different threads do not mix their rows.
thread_local RowSink* t_sink = nullptr;
} // namespace

// Called by the engine for each row it makes, with the rowid first and the fields after it. The
// values go straight into the store, and the result is the row's index there, from 0, by which
// loadHandedOver() learns the final order.
void sqlKeepRow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    RowSink* sink = t_sink;
    if (!sink || argc != sink->fields + 1) {
        sqlite3_result_error(ctx, "zz_keep_row: aucune lecture en cours", -1);
        return;
    }
    // No C++ exception may cross the engine's C code, so whatever is thrown is turned into an
    // out-of-memory error. The step then fails and loadHandedOver() drops what was kept.
    try {
        sink->rowids->push_back(sqlite3_value_int64(argv[0]));
        sink->rows->appendRow(argv + 1, argc - 1);
        // the row's place among the rows handed over (a sort may change the order)
        sqlite3_result_int64(ctx, sink->rows->size() - 1);
    } catch (...) {
        sqlite3_result_error_nomem(ctx);
    }
}

// Reads the rows through zz_keep_row. False means that nothing was read and the caller must take
// the usual way; an error during the reading itself is raised.
bool Recordset::loadHandedOver(const QString& sql) {
    if (t_sink) return false;   // a recordset read within another's reading reads its own way
    sqlite3_stmt* st = nullptr;
    try {
        st = db_->prepare(sql);
        db_->bind(st, params_);
    } catch (const RuntimeError&) {
        return false;   // the statement as it was written is read the usual way
    }
    // The rowids stay local until the reading has succeeded, so a failure leaves rowids_ empty.
    std::vector<qint64> ids;
    RowSink sink{&rows_, &ids, int(fields_.size())};
    std::vector<int> order;
    bool inOrder = true;
    int rc;
    {
        // The destructor clears t_sink however the block is left. The block closes before the
        // error is raised, so a later recordset on this thread does not find a sink that no longer
        // exists.
        struct Handing {
            explicit Handing(RowSink* s) { t_sink = s; }
            ~Handing() { t_sink = nullptr; }
        } handing(&sink);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const int at = sqlite3_column_int(st, 0);
            // Stays true while the indexes come back as 0, 1, 2 and so on. A sort that returns 2,
            // 0, 1 makes it false at the first row.
            inOrder = inOrder && at == int(order.size());
            order.push_back(at);
        }
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        // The rows handed over before the failure are dropped, so that no half-read set remains.
        rows_.clear();
        raiseSqlite(db_->handle(), rc);
    }
    // The count matters as well as the order: if three rows were handed over and a limit returned
    // only 0 and 1, they are in order but the third must go.
    if (inOrder && int(order.size()) == rows_.size()) {
        rowids_ = std::move(ids);
    } else {
        // rows sorted after they were handed over, or some left out by a limit
        rows_.keepRows(order);
        rowids_.reserve(order.size());
        // With order 2, 0 the rowids become ids[2], ids[0], matching what keepRows() did to the
        // rows.
        for (int at : order) rowids_.push_back(ids[size_t(at)]);
    }
    pos_ = 0;
    return true;
}

void Recordset::requery() { load(); }
// The new parameters replace the old ones, so a later requery() without arguments uses them too.
void Recordset::requery(const QVariantList& params) { params_ = params; load(); }

// Counts from 0 and accepts only an existing row; the places before the first and after the last
// are reached by the moves.
void Recordset::setAbsolutePosition(int pos) {
    if (pos < 0 || pos >= rows_.size()) raise(errNoCurrentRecord);
    pos_ = pos;
}

// Like the other moves, drops an edit in progress without writing it. pending_ may keep old
// values, but it is read only during an edit, and addNew() and edit() fill it afresh.
void Recordset::moveFirst() {
    if (rows_.empty()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    pos_ = 0;
}
void Recordset::moveLast() {
    if (rows_.empty()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    pos_ = rows_.size() - 1;
}
// Going on from the last row is allowed and leaves pos_ equal to the number of rows; the next call
// raises.
void Recordset::moveNext() {
    if (eof()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    ++pos_;
}
// The mirror of moveNext(): from the first row pos_ becomes -1, and only a further call raises.
void Recordset::movePrevious() {
    if (bof()) raise(errNoCurrentRecord);
    mode_ = EditMode::None;
    --pos_;
}

// Negative when no field has the name; the callers by name turn that into errItemNotFound.
int Recordset::fieldIndex(const QString& name) const { return fieldIndexOf(fields_, name, nameCache_); }

void Recordset::checkCurrent() const {
    if (bof() || eof()) raise(errNoCurrentRecord);
}

// During an edit or an add the answer comes from pending_, so the caller reads back what it has
// just set; a field not yet set in an added row reads as Null. Otherwise the cell is converted to
// the field's type.
QVariant Recordset::value(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ != EditMode::None) return pending_[size_t(index)];
    checkCurrent();
    return rows_.value(rows_.cell(pos_, index), fields_[size_t(index)].type);
}

// Outside an edit, a text cell is returned as stored whatever the field's type, without making a
// QVariant, and Null gives an empty string. Numbers, and everything during an edit, go through
// value() and vb::Str.
QString Recordset::textAt(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) {
        checkCurrent();
        // kind() is 0 for Null, 1 for an integer, 2 for a real and 3 for a text, wherever the
        // store keeps the value.
        const RowStore::Cell& c = rows_.cell(pos_, index);
        if (c.kind() == 3) return rows_.text(c);
        if (c.kind() == 0) return QString();
    }
    return vb::Str(value(index));
}

vb::Money Recordset::money(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return moneyAt(i);
}

// Goes from the cell to Money directly when no edit is open. An integer does not pass through a
// double, which holds whole numbers exactly only up to 2^53. Null gives a default Money.
vb::Money Recordset::moneyAt(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) {
        checkCurrent();
        const RowStore::Cell& c = rows_.cell(pos_, index);
        if (c.kind() == 0) return vb::Money();
        if (c.kind() == 1) return vb::Money::fromUnits(rows_.integer(c));
        if (c.kind() == 2) return vb::Money::fromDouble(rows_.real(c));
        return vb::Money::fromText(rows_.text(c));
    }
    return vb::Money::fromVariant(value(index));
}

// Null counts as 0 outside an edit. A text cell is not handled here: it goes through value(),
// which converts it by the field's type, and then vb::CDbl.
double Recordset::numberAt(int index) const {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) {
        checkCurrent();
        const RowStore::Cell& c = rows_.cell(pos_, index);
        if (c.kind() == 2) return rows_.real(c);
        if (c.kind() == 1) return double(rows_.integer(c));
        if (c.kind() == 0) return 0.0;
    }
    return vb::CDbl(value(index));
}

// Two names that fall in the same slot push each other out, which costs a new scan and never a
// wrong index. A name not found is not remembered and raises each time.
int Recordset::fieldIndexChecked(const char* name) const {
    // Field names in code are literals: their address finds the field again,
    // checked against a copy of the text in case the buffer was reused.
    LiteralSlot& slot = literalCache_[(reinterpret_cast<quintptr>(name) >> 3) % kLiteralSlots];
    // The address is compared first, so the text is compared only for a slot that this pointer
    // filled.
    if (slot.name == name && std::strcmp(name, slot.copy.constData()) == 0) return slot.index;
    QLatin1StringView n(name);
    for (int i = 0; i < int(fields_.size()); ++i)
        if (n.compare(fields_[size_t(i)].name, Qt::CaseInsensitive) == 0) {
            slot.name = name;
            slot.copy = QByteArray(name);
            slot.index = i;
            return i;
        }
    raise(errItemNotFound, jetText(errItemNotFound) + " (" + QString::fromUtf8(name) + ")");
}

QVariant Recordset::value(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return value(i);
}

QString Recordset::text(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return textAt(i);
}
double Recordset::number(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return numberAt(i);
}

// The name is looked up once; the FieldRef then reads and writes by index.
FieldRef Recordset::operator[](const QString& name) {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    return FieldRef(*this, i);
}

// Brings a value to the form the field holds before it goes into pending_. Null passes for every
// type. A value that does not fit raises, and the whole edit ends with it, not just this field.
QVariant Recordset::coerce(int index, const QVariant& v) {
    const FieldInfo& f = fields_[size_t(index)];
    if (v.isNull() || !v.isValid()) return QVariant();
    // Clears the edit before raising, so the fields set earlier are lost too and the caller must
    // begin again with edit() or addNew().
    auto fail = [&](int number) -> QVariant {
        mode_ = EditMode::None;
        pending_.clear();
        touched_.clear();
        raise(number, jetText(number) + " (" + f.name + ")");
    };
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString s = v.typeId() == QMetaType::QString ? v.toString() : vb::Str(v);
        // Counted in QString units, not bytes. A size of 0 means no limit, and Memo is not
        // limited.
        if (f.type == FieldType::Text && f.size > 0 && s.size() > f.size) fail(errFieldTooSmall);
        return s;
    }
    case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
    case FieldType::Single: case FieldType::Double: case FieldType::Currency: {
        double d = 0;
        if (v.typeId() == qMetaTypeId<vb::Money>()) {
            if (f.type == FieldType::Currency) return QVariant(v.value<vb::Money>().toDouble());
            d = v.value<vb::Money>().toDouble();
        } else if (v.typeId() == QMetaType::QString && f.type == FieldType::Currency) {
            // Text meant for a Currency field is parsed as Money directly, without a first pass
            // through a double.
            auto m = vb::Money::parse(v.toString());
            if (!m) fail(errDataTypeConversion);
            return QVariant(m->toDouble());
        } else if (v.typeId() == QMetaType::QString) {
            if (!vb::TryCDbl(v.toString(), d)) fail(errDataTypeConversion);
        } else if (v.typeId() == QMetaType::Bool) d = v.toBool() ? -1 : 0;
        else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) fail(errDataTypeConversion);
        else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok) fail(errDataTypeConversion);
        }
        // Rounded first, then compared with the range: for a Byte, 255.4 becomes 255 and is
        // accepted, 256 is refused. A Bool true arrives as -1, so a Byte refuses it while Integer
        // and Long take it. The range is tested on the double, since casting one too large for an
        // int is undefined.
        if (f.type == FieldType::Byte || f.type == FieldType::Integer || f.type == FieldType::Long) {
            double r = vb::Round(d, 0);
            double lo = f.type == FieldType::Byte ? 0 : f.type == FieldType::Integer ? -32768 : -2147483648.0;
            double hi = f.type == FieldType::Byte ? 255 : f.type == FieldType::Integer ? 32767 : 2147483647.0;
            if (r < lo || r > hi) fail(6);
            return QVariant(int(r));
        }
        if (f.type == FieldType::Currency) {
            if (!std::isfinite(d) || std::fabs(d) >= 922337203685477.0) fail(6);
            // Passing through Money leaves in pending_ the amount as Money holds it, not the
            // digits of the incoming double.
            return QVariant(vb::Money::fromDouble(d).toDouble());
        }
        return QVariant(d);
    }
    case FieldType::Date: {
        // A date alone becomes midnight of that day, since Date fields are held as QDateTime.
        if (v.typeId() == QMetaType::QDate) return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        if (v.typeId() == QMetaType::QDateTime) return v;
        if (v.typeId() == QMetaType::QString) {
            // vb::CDate has the first say on how a text is read; the ISO form is tried only when
            // it finds no date.
            QDate d = vb::CDate(v.toString());
            if (!d.isValid()) d = QDate::fromString(v.toString(), Qt::ISODate);
            if (!d.isValid()) fail(errDataTypeConversion);
            return QVariant(QDateTime(d, QTime(0, 0)));
        }
        return fail(errDataTypeConversion);
    }
    case FieldType::Boolean: {
        if (v.typeId() == QMetaType::Bool) return v;
        if (v.typeId() == QMetaType::QString) {
            // The words are accepted in French and English, in any case and with blanks around
            // them. Other text must be a number, where anything but 0 is true.
            QString s = v.toString().trimmed();
            if (s.compare("vrai", Qt::CaseInsensitive) == 0 || s.compare("true", Qt::CaseInsensitive) == 0) return true;
            if (s.compare("faux", Qt::CaseInsensitive) == 0 || s.compare("false", Qt::CaseInsensitive) == 0) return false;
            double d;
            if (!vb::TryCDbl(s, d)) fail(errDataTypeConversion);
            return d != 0;
        }
        bool ok = false;
        double d = v.toDouble(&ok);
        if (!ok) fail(errDataTypeConversion);
        return d != 0;
    }
    }
    return v;
}

// Needs addNew() or edit() first. Marks the field as touched, since update() writes only the
// touched ones.
void Recordset::setValue(int index, const QVariant& v) {
    if (index < 0 || index >= int(fields_.size())) raise(errItemNotFound);
    if (mode_ == EditMode::None) raise(3020, QStringLiteral("Update ou CancelUpdate sans AddNew ou Edit."));
    // Converted before anything is stored: when coerce() fails it has already emptied pending_ and
    // touched_.
    QVariant c = coerce(index, v);
    pending_[size_t(index)] = c;
    touched_[size_t(index)] = true;
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    int i = fieldIndex(name);
    if (i < 0) raise(errItemNotFound, jetText(errItemNotFound) + " (" + name + ")");
    setValue(i, v);
}

// Starts with every field Null and untouched. update() names only touched fields in the INSERT, so
// the others get the table's defaults. pos_ does not move.
void Recordset::addNew() {
    if (!updatable()) raise(errNotUpdatable);
    mode_ = EditMode::Add;
    pending_.assign(fields_.size(), QVariant());
    touched_.assign(fields_.size(), false);
}

void Recordset::edit() {
    if (!updatable()) raise(errNotUpdatable);
    checkCurrent();
    pending_.clear();
    // Read from the store rather than through value(), which would answer from pending_ if an edit
    // were already open.
    for (int i = 0; i < int(fields_.size()); ++i) pending_.push_back(rows_.value(rows_.cell(pos_, i), fields_[size_t(i)].type));
    mode_ = EditMode::Edit;
    touched_.assign(fields_.size(), false);
}

void Recordset::cancelUpdate() {
    mode_ = EditMode::None;
    pending_.clear();
    touched_.clear();
}

// Made at first use and kept until load() clears it.
QString Recordset::qualifiedTable() const {
    if (quotedTable_.isEmpty()) {
        QStringList p = table_.split('.');
        quotedTable_ = p.size() == 2 ? qualified(p[0], p[1]) : ident(table_);
    }
    return quotedTable_;
}

// The first call quotes all the names at once; load() empties the list when the fields may have
// changed.
const QString& Recordset::quotedField(size_t i) const {
    if (quoted_.isEmpty())
        for (const FieldInfo& f : fields_) quoted_ << ident(f.name);
    return quoted_[qsizetype(i)];
}

// Builds the condition "the row is still as read" over every field, not just those being changed.
// With rowid 7, a = 5 and b Null it asks for rowid = 7, a IS 5 and b IS NULL. The values are added
// to vals in the order of the marks, so values for marks earlier in the statement must already be
// there. IS lets Null match Null, and COLLATE BINARY keeps "a" and "A" apart even in a column that
// ignores case.
QString Recordset::asReadWhere(QVariantList& vals) const {
    vals << rowids_[size_t(pos_)];
    QString where = QStringLiteral(" WHERE rowid = ?");
    for (size_t i = 0; i < fields_.size(); ++i) {
        const RowStore::Cell& c = rows_.cell(pos_, int(i));
        // A value read as text may be held as bytes (a blob): the same bytes
        // are the same value.
        if (c.kind() == 3)
            where += " AND typeof(" + quotedField(i) + ") IN ('text', 'blob') AND CAST(" + quotedField(i) +
                     " AS TEXT) IS ? COLLATE BINARY";
        else
            where += " AND " + quotedField(i) + " IS ? COLLATE BINARY";
        // The cell as stored, not as value() converts it: a date turned into a QDateTime, for
        // instance, might no longer equal what the file holds.
        vals << rows_.stored(c);
    }
    return where;
}

// A change or a deletion found the row no longer as read: the edit ends,
// the row shows what the file holds now (what a new edit starts from, what
// the user sees next), and the refusal says whether it was changed or
// deleted meanwhile.
void Recordset::refuseAsNoLongerRead(qint64 rowid) {
    // The condition on the fields has failed, so the rowid alone is looked up: no row means
    // deleted, a row means changed.
    const bool gone = db_->scalar("SELECT count(*) FROM " + qualifiedTable() + " WHERE rowid = ?", {rowid}).toInt() == 0;
    mode_ = EditMode::None;
    pending_.clear();
    touched_.clear();
    // For a deleted row there is nothing to read, and the store keeps the values last read.
    if (!gone) rereadRow(rowid, pos_);
    raise(gone ? errRecordDeleted : errDataChanged);
}

// With at of 0 or more the row is replaced in its place; with a negative at it is added at the end
// along with its rowid.
void Recordset::rereadRow(qint64 rowid, int at) {
    // the row as the file holds it now, in this recordset's column order
    if (rereadSql_.isEmpty()) {
        QStringList cols;
        for (size_t i = 0; i < fields_.size(); ++i) cols << quotedField(i);
        rereadSql_ = "SELECT " + cols.join(", ") + " FROM " + qualifiedTable() + " WHERE rowid = ?";
    }
    sqlite3_stmt* st = db_->prepare(rereadSql_);
    db_->bind(st, {rowid});
    if (sqlite3_step(st) == SQLITE_ROW) {
        rows_.readRow(st, 0, int(fields_.size()), at);
    } else if (at < 0) {
        // A row that cannot be found again still gets a place, so rows_ and rowids_ keep the same
        // length.
        rows_.appendNullRow(int(fields_.size()));
    }
    sqlite3_reset(st);
    if (at < 0) rowids_.push_back(rowid);
}

// Writes the touched fields, as an INSERT after addNew() or an UPDATE after edit(), then reads the
// row back so the store shows what the file really holds. If the writing throws, mode_ and
// pending_ are still as they were.
void Recordset::update() {
    if (mode_ == EditMode::None) raise(errUpdateWithoutEdit);
    QVariantList vals;
    if (mode_ == EditMode::Add) {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (touched_[i]) vals << pending_[i];
        // Rows added one after the other set the same fields, or those of a
        // few kinds in turns: the statement made for a set of fields serves
        // again for it.
        auto known = std::find_if(inserts_.begin(), inserts_.end(), [&](const auto& x) { return x.first == touched_; });
        // Each entry pairs a touched_ pattern with its statement, the latest used first. With
        // fields a, b, c and the pattern true, false, true the statement is, in outline, "INSERT
        // INTO t (a, c) VALUES (?, ?)"; the values were gathered in the same field order.
        if (known == inserts_.end()) {
            QStringList cols, marks;
            for (size_t i = 0; i < fields_.size(); ++i)
                if (touched_[i]) {
                    cols << quotedField(i);
                    marks << QStringLiteral("?");
                }
            // An INSERT with an empty column list is not valid SQL, hence DEFAULT VALUES when
            // nothing was set.
            QString sql = cols.isEmpty() ? "INSERT INTO " + qualifiedTable() + " DEFAULT VALUES"
                                         : "INSERT INTO " + qualifiedTable() + " (" + cols.join(", ") + ") VALUES (" +
                                               marks.join(", ") + ")";
            // At most 8 are kept; the last is the one unused for longest.
            if (inserts_.size() >= 8) inserts_.pop_back();
            inserts_.insert(inserts_.begin(), {touched_, std::move(sql)});
        } else if (known != inserts_.begin()) {
            // Brings the entry to the front and keeps the others in order: A, B, C with C found
            // becomes C, A, B.
            std::rotate(inserts_.begin(), known, known + 1);
        }
        db_->execute(inserts_.front().second, vals);
        // Asked straight after the INSERT, as another one on this connection would replace it.
        qint64 rowid = sqlite3_last_insert_rowid(db_->handle());
        mode_ = EditMode::None;
        // The new row goes to the end of the rows, whatever the statement's ORDER BY. The position
        // stays where it was, except that a recordset with no rows now stands on this one.
        if (readsAdds_) {
            rereadRow(rowid, -1);
            lastModified_ = rows_.size() - 1;
            if (rows_.size() == 1) pos_ = 0;
        } else {
            // The new row is not in the store, so moveToLastModified() has nowhere to go and
            // raises.
            lastModified_ = -1;
        }
    } else {
        QStringList cols;
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (!touched_[i]) continue;
            cols << quotedField(i);
            vals << pending_[i];
        }
        // With no field touched nothing is written, but the row is still read again below.
        if (!cols.isEmpty()) {
            // Written only if the row is still as this recordset read it: the
            // engine refuses to overwrite what another workstation changed.
            QStringList sets;
            for (const QString& c : cols) sets << c + " = ?";
            const qint64 rowid = rowids_[size_t(pos_)];
            // Called after the new values were added to vals: the marks of SET come before those
            // of WHERE.
            const QString where = asReadWhere(vals);
            // No row changed means that the row is gone or differs from what was read.
            // refuseAsNoLongerRead() raises, so the lines below run only after a successful write.
            if (db_->execute("UPDATE " + qualifiedTable() + " SET " + sets.join(", ") + where, vals) == 0)
                refuseAsNoLongerRead(rowid);
        }
        mode_ = EditMode::None;
        rereadRow(rowids_[size_t(pos_)], pos_);
        lastModified_ = pos_;
    }
    pending_.clear();
    touched_.clear();
}

// lastModified_ is -1 after a deletion or an add that was not read back.
void Recordset::moveToLastModified() {
    if (lastModified_ < 0 || lastModified_ >= rows_.size()) raise(3159);
    mode_ = EditMode::None;
    pos_ = lastModified_;
}

void Recordset::deleteCurrent() {
    if (!updatable()) raise(errNotUpdatable);
    checkCurrent();
    // Deleted only if the row is still as this recordset read it: a row
    // another workstation changed is not deleted unseen, and a row it deleted
    // does not take with it a new row that was given the same place.
    const qint64 rowid = rowids_[size_t(pos_)];
    QVariantList vals;
    const QString where = asReadWhere(vals);
    // The store is touched only once the file has lost the row; a refusal raises before that.
    if (db_->execute("DELETE FROM " + qualifiedTable() + where, vals) == 0) refuseAsNoLongerRead(rowid);
    // Row and rowid go together, to keep the two lists in step. Deleting row 2 of 0 to 4 leaves
    // pos_ at 1, and moveNext() then reaches 2, which was row 3.
    rows_.erase(pos_);
    rowids_.erase(rowids_.begin() + pos_);
    // The deleted row leaves no place of its own: the next move goes to the
    // row that followed it.
    --pos_;
    // The rows behind the deleted one have moved down by one, so an index kept from before could
    // mean another row.
    lastModified_ = -1;
    mode_ = EditMode::None;
}

// Changes the walking order by rewriting sql_ and reading the table again, so the position returns
// to the first row. The same fields then serve seek().
void Recordset::setIndex(const QString& index) {
    if (!tableMode_) raise(3251);
    indexFields_ = db_->indexFields(table_, index);
    // the rows in the order of the index, as a table recordset walks them
    QString order;
    for (const QString& f : indexFields_) order += ident(f) + ", ";
    sql_ = "select * from " + table_ + " order by " + order + "rowid";
    load();
}

// Finds the first row that satisfies the comparison in index order and stands on it. Without a
// match noMatch_ is set, and the callers must test it, since nothing is raised.
void Recordset::seek(const QString& comparison, const QVariantList& key) {
    if (!tableMode_) raise(3251);
    // The key may cover only the leading fields of the index, but not more than it has.
    if (key.isEmpty() || key.size() > indexFields_.size()) raise(errSyntax);
    static const QStringList ops{"=", ">=", ">", "<=", "<"};
    if (!ops.contains(comparison)) raise(errSyntax);
    // An open edit is dropped even if the search then finds nothing.
    if (mode_ != EditMode::None) cancelUpdate();
    // The row found is looked for in the file, then the recordset stands on
    // it within the whole index: MoveNext and MovePrevious go on from there.
    QStringList lhs, marks, order;
    for (int i = 0; i < key.size(); ++i) { lhs << ident(indexFields_[i]); marks << "?"; }
    // For "<" and "<=" the order is reversed, rowid included, so that "limit 1" gives the nearest
    // row below. With 1, 3, 3, 5 in the index, "<" 5 finds the second 3, while ">=" 3 finds the
    // first.
    const bool backwards = comparison.startsWith('<');
    for (const QString& f : indexFields_) order << ident(f) + (backwards ? " DESC" : "");
    order << (backwards ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    QString where;
    // Equality is tested field by field. The other operators compare the fields as one row, the
    // first difference deciding: (2, 0) is greater than (1, 9).
    if (comparison == "=") {
        QStringList eq;
        for (const QString& l : lhs) eq << l + " = ?";
        where = eq.join(" AND ");
    } else {
        where = "(" + lhs.join(", ") + ") " + comparison + " (" + marks.join(", ") + ")";
    }
    const QVariant found = db_->scalar("select rowid from " + table_ + " where " + where + " order by " + order.join(", ") +
                                           " limit 1",
                                       key);
    // The position stays where it was.
    if (found.isNull()) {
        noMatch_ = true;
        return;
    }
    const qint64 rowid = found.toLongLong();
    auto locate = [&]() {
        for (size_t i = 0; i < rowids_.size(); ++i)
            if (rowids_[i] == rowid) return int(i);
        return -1;
    };
    int at = locate();
    if (at < 0) {
        // the row came after the recordset was read: read the table again
        load();
        // The row may have gone again between the search and the new reading. In that case the
        // recordset has been reloaded and stands on its first row.
        at = locate();
        if (at < 0) {
            noMatch_ = true;
            return;
        }
    }
    noMatch_ = false;
    pos_ = at;
    mode_ = EditMode::None;
}

// ---------------------------------------------------------------- field ref

FieldRef& FieldRef::operator=(const QVariant& v) {
    // Goes through setValue(), so it needs an open edit and converts the value like any other.
    rs_.setValue(index_, v);
    return *this;
}
FieldRef::operator QVariant() const { return rs_.value(index_); }
QVariant FieldRef::value() const { return rs_.value(index_); }
QString FieldRef::toString() const { return vb::Str(rs_.value(index_)); }
double FieldRef::toDouble() const { return vb::CDbl(rs_.value(index_)); }
// Uses moneyAt() rather than value(), so an integer amount does not pass through a double.
vb::Money FieldRef::toMoney() const { return rs_.moneyAt(index_); }
bool FieldRef::isNull() const { return rs_.value(index_).isNull(); }

// ---------------------------------------------------------------- row image

RowImage RowImage::of(const Recordset& rs) {
    RowImage img;
    // The image stays empty without a current row, and also during an edit, when value() would
    // give the pending values instead of those read.
    if (rs.eof() || rs.bof() || rs.editMode() != EditMode::None) return img;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        img.names_ << rs.fieldInfo(i).name;
        img.values_ << rs.value(i);
    }
    return img;
}

// Compares by field name, so a different column order does not matter, and a field the recordset
// lacks is skipped. Returns the names that differ.
QStringList RowImage::changedIn(const Recordset& rs) const {
    QStringList changed;
    for (int i = 0; i < names_.size(); ++i) {
        const int f = rs.fieldIndex(names_[i]);
        if (f < 0) continue;
        const QVariant now = rs.value(f);
        const QVariant& was = values_[i];
        bool same;
        // Null equals only Null, so a Null that became an empty text counts as a change. If either
        // side is a text both are compared as text: 5 and "5" are the same.
        if (now.isNull() || was.isNull()) same = now.isNull() && was.isNull();
        else if (now.typeId() == QMetaType::QString || was.typeId() == QMetaType::QString)
            same = now.toString() == was.toString();
        else same = now == was;
        if (!same) changed << names_[i];
    }
    return changed;
}

// An empty image has nothing to compare and lets everything pass.
void RowImage::checkUnchanged(const Recordset& rs) const {
    if (isEmpty()) return;
    // Tested before changedIn(), whose reading of values would raise errNoCurrentRecord instead.
    if (rs.eof() || rs.bof()) raise(errRecordDeleted);
    if (!changedIn(rs).isEmpty()) raise(errDataChanged);
}

} // namespace db
