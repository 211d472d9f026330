#include "data/textforms.h"

#include "platform/vb/vb.h"

namespace data {

QString code6(qint64 n) { return QString::number(n).rightJustified(6, '0'); }

QString code6(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return t;
    for (QChar c : t)
        if (!c.isDigit()) return text;
    return t.rightJustified(6, '0');
}

QString line3(int n) { return QString::number(n).rightJustified(3, '0'); }

QString dateText(const QDate& d) { return d.isValid() ? vb::Format(d, "dd/mm/yyyy") : QString(); }
QString sortableDate(const QDate& d) { return d.isValid() ? vb::Format(d, "yyyymmdd") : QString(); }

QDate dateFromText(const QString& s) {
    QString t = s.trimmed();
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return vb::CDate(t);
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt());
}

QString textFromSortable(const QString& s) {
    if (s.size() != 8) return QString();
    QDate d(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
    return dateText(d);
}

QString flag(bool on) { return on ? QStringLiteral("O") : QStringLiteral("N"); }

QString amount2(double v) { return vb::Format(v, QStringLiteral("0.00")); }

} // namespace data
