#pragma once
// The fields of the typed records of the master files (customers, articles,
// suppliers, dealers) and the one reader and writer they share.
//
// A record type lists its columns once, in a function that hands each field
// to a visitor with its column name; that list is the only place its column
// names are written:
//
//     template <class R, class V> void customerFields(R& r, V& v) {
//         v(QStringLiteral("clt_cod"), r.code);
//         v(QStringLiteral("clt_nom"), r.name);
//         ...
//     }
//
// Reading holds every field whose column the row has (a Null as Null);
// writing sets, on the pending add or edit of a recordset, every field the
// record holds, in the order of that list, and leaves the other columns as
// they are (on an add: their defaults). The recordset checks each value as it
// is set (text sizes, types, ranges) and raises its own error, naming the
// column, before anything is written.
#include "platform/db/cursor.h"
#include "platform/db/db.h"
#include "platform/vb/money.h"
#include "platform/vb/vb.h"

#include <QString>
#include <QVariant>
#include <type_traits>
#include <utility>

namespace data {

// One column of a record: not held (the row read had no such column, or a
// write leaves the column as it stands), Null, or a value. A number typed in
// a box that the record cannot read as a number is held as the text typed:
// the writer assigns that text, and the recordset converts or refuses it as
// it does any text assigned to a number column.
template <class T> class Field {
public:
    Field() = default;
    Field(T value) : state_(State::Value), value_(std::move(value)) {}
    static Field null() {
        Field f;
        f.state_ = State::Null;
        return f;
    }
    // A number typed in a box: "12,5", "1 234,56", "12.5" (an amount keeps
    // four decimals, as every amount does); any other text as typed.
    static Field typed(const QString& text) {
        static_assert(std::is_same_v<T, double> || std::is_same_v<T, vb::Money>, "a typed number");
        if constexpr (std::is_same_v<T, double>) {
            double d = 0;
            if (vb::TryCDbl(text, d)) return Field(d);
        } else {
            if (const std::optional<vb::Money> m = vb::Money::parse(text)) return Field(*m);
        }
        Field f;
        f.state_ = State::Typed;
        f.typed_ = text;
        return f;
    }

    // Read, or to be written (a Null too).
    bool isHeld() const { return state_ != State::Unheld; }
    bool isNull() const { return state_ == State::Null; }
    bool hasValue() const { return state_ == State::Value; }
    // The value; for a Null or a field not held, the type's empty value (a
    // null text, 0).
    const T& value() const { return value_; }
    T valueOr(const T& fallback) const { return hasValue() ? value_ : fallback; }

    // The value the writer assigns.
    QVariant variant() const {
        switch (state_) {
        case State::Value:
            if constexpr (std::is_same_v<T, vb::Money>) return value_.toVariant();
            else return QVariant::fromValue(value_);
        case State::Typed: return QVariant(typed_);
        default: return QVariant();
        }
    }

    friend bool operator==(const Field&, const Field&) = default;

private:
    enum class State : unsigned char { Unheld, Null, Value, Typed };
    State state_ = State::Unheld;
    T value_{};
    QString typed_;
};

namespace records {

inline QString textAt(const db::Recordset& row, int i) { return row.textAt(i); }
inline QString textAt(const db::Cursor& row, int i) { return row.text(i); }

// Reads one field from column `i` of the current row (a Null as Null).
template <class Row, class T> void readAt(const Row& row, int i, Field<T>& f) {
    const QVariant v = row.value(i);
    if (v.isNull()) f = Field<T>::null();
    else if constexpr (std::is_same_v<T, QString>) f = textAt(row, i);
    else if constexpr (std::is_same_v<T, vb::Money>) f = vb::Money::fromVariant(v);
    else f = v.toDouble();
}

// Reads the fields of the current row of a recordset or a cursor.
template <class Row> struct Reader {
    const Row& row;
    template <class T> void operator()(const QString& column, Field<T>& f) const {
        const int i = row.fieldIndex(column);
        if (i < 0) f = Field<T>();
        else readAt(row, i, f);
    }
};

// Sets the held fields of a record on the pending add or edit of a recordset.
struct Writer {
    db::Recordset& rs;
    template <class T> void operator()(const QString& column, const Field<T>& f) const {
        if (f.isHeld()) rs.setValue(column, f.variant());
    }
};

// Finds the column of one field of a record.
struct ColumnFinder {
    const void* wanted;
    QString found;
    template <class T> void operator()(const QString& column, const Field<T>& f) {
        if (static_cast<const void*>(&f) == wanted) found = column;
    }
};

// The record of the current row, by the record's list of columns.
template <class R, class Row, class Fields> R read(const Row& row, Fields fields) {
    R r;
    const Reader<Row> reader{row};
    fields(r, reader);
    return r;
}

template <class R, class Fields> void write(db::Recordset& rs, const R& r, Fields fields) {
    const Writer writer{rs};
    fields(r, writer);
}

// The column of the field `pick` gives of a record (a member, an element of
// a member array): what a list or a selection names in its SQL.
template <class R, class Fields, class Pick> QString column(Fields fields, Pick pick) {
    R r;
    ColumnFinder finder{&pick(r), {}};
    fields(r, finder);
    return finder.found;
}

} // namespace records

} // namespace data
