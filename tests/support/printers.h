#pragma once
// How failure messages show Qt values: texts in quotes, lists joined with
// " | ", Null values as NULL.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" | ").toStdString(); }
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.toString().toStdString(); }
inline void PrintTo(const QVariantList& l, std::ostream* os) {
    QStringList t;
    for (const QVariant& v : l) t << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    *os << t.join(" | ").toStdString();
}
