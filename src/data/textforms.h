#pragma once
// Text forms of codes, numbers and dates shared by every table.
#include <QDate>
#include <QString>
#include <QVariant>

namespace data {

inline const QString kNoDocument = QStringLiteral("000000");
inline const QString kNoCustomer = QStringLiteral("999999");

// Six-digit code with leading zeros ("000123"); a text of digits keeps its
// value, other texts are returned as they are.
QString code6(qint64 n);
QString code6(const QString& text);
// Three-digit line number ("000").
QString line3(int n);

// "dd/mm/yyyy" and its sortable twin "yyyymmdd".
QString dateText(const QDate& d);
QString sortableDate(const QDate& d);
QString textFromSortable(const QString& yyyymmdd);   // "" when not a date
QDate dateFromSortable(const QString& yyyymmdd);     // invalid when not a date
QDate dateFromText(const QString& ddmmyyyy);          // invalid when not a date

// Switches "O" / "N".
QString flag(bool on);

// Amount with two decimals and the decimal comma ("1234,50").
QString amount2(double v);

} // namespace data
