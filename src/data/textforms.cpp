/*
 * Converts codes, line numbers, dates, switches and amounts to the texts the tables store, and
 * reads the dates back. Dates with a four-digit year are built digit by digit in dateDigits; other
 * valid years go through vb::Format, and an invalid date becomes an empty text.
 */
#include "data/textforms.h"

#include "platform/vb/vb.h"

namespace data {

QString code6(qint64 n) { return QString::number(n).rightJustified(6, '0'); }

QString code6(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return t;
    // One non-digit returns the text as received, outer spaces included: " 12A " is unchanged,
    // while " 123 " gives "000123". Padding does not shorten, so "1234567" keeps its seven digits.
    for (QChar c : t)
        if (!c.isDigit()) return text;
    return t.rightJustified(6, '0');
}

QString line3(int n) { return QString::number(n).rightJustified(3, '0'); }

namespace {
// The digits of a date of a four-digit year, in the order asked (a document
// writes one per line: the format masks are read for no other year).
QString dateDigits(const QDate& d, bool sortable) {
    const int y = d.year(), m = d.month(), day = d.day();
    // Ten places fit the longer form, "dd/mm/yyyy", exactly.
    char16_t out[10];
    int n = 0;
    const auto two = [&](int v) {
        out[n++] = char16_t('0' + v / 10);
        out[n++] = char16_t('0' + v % 10);
    };
    const auto year = [&] {
        // 2024 is written as 20 then 24; this needs a year of at most four digits, which
        // fourDigitYear checks beforehand.
        two(y / 100);
        two(y % 100);
    };
    if (sortable) {
        year();
        two(m);
        two(day);
    } else {
        two(day);
        out[n++] = u'/';
        two(m);
        out[n++] = u'/';
        year();
    }
    return QString(reinterpret_cast<const QChar*>(out), n);
}
bool fourDigitYear(const QDate& d) { return d.isValid() && d.year() >= 1000 && d.year() <= 9999; }
} // namespace

QString dateText(const QDate& d) {
    if (fourDigitYear(d)) return dateDigits(d, false);
    return d.isValid() ? vb::Format(d, "dd/mm/yyyy") : QString();
}
QString sortableDate(const QDate& d) {
    if (fourDigitYear(d)) return dateDigits(d, true);
    return d.isValid() ? vb::Format(d, "yyyymmdd") : QString();
}

QDate dateFromText(const QString& s) {
    QString t = s.trimmed();
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return vb::CDate(t);
    // Text that is not a number converts to 0 and "31/02/2024" names no real day, so both give an
    // invalid date.
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt());
}

QDate dateFromSortable(const QString& s) {
    if (s.size() != 8) return QDate();
    const QDate d(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
    return d.isValid() ? d : QDate();
}

QString textFromSortable(const QString& s) {
    if (s.size() != 8) return QString();
    QDate d(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
    // "20240305" gives "05/03/2024"; an impossible date comes out empty through dateText.
    return dateText(d);
}

QString flag(bool on) { return on ? QStringLiteral("O") : QStringLiteral("N"); }

QString amount2(double v) { return vb::Format(v, QStringLiteral("0.00")); }

} // namespace data
