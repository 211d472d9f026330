/*
 * Converts, rounds and formats numbers, dates and text by Visual Basic conventions, with French
 * output: decimal comma, day before month, True as -1. Doubles are rounded from their 15-digit
 * decimal reading, by roundDecimal or by shortcuts built to give the same result. Format(double)
 * tries zerosMask, then the named masks, and otherwise splits the mask into sections that
 * formatSection lays out; the other Format overloads convert their value and end there or in
 * formatDateTime. Text enters through Val (leading number, point only), TryCDbl (whole text, comma
 * or point) or CDate. Date, Time and Now share two file-wide overrides that setToday and setNow
 * fill.
 */
#include "platform/vb/vb.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

namespace vb {

namespace {

// Both start invalid, which means "use the system clock". Setting an invalid value again brings
// the clock back.
QDate g_today;
QDateTime g_now;

bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Decimal digits of |v| rounded to `decimals` places from its shortest exact
// decimal reading (15 significant digits), so that 2.675 is read as typed.
// mode: 0 halves away from zero, 1 halves to even.
struct Decimal {
    // Zero is therefore recognised by an empty string here together with a fracDigits made of
    // zeros only; formatSection relies on it.
    QString intDigits;   // no leading zeros ("" for zero)
    QString fracDigits;  // exactly `decimals` digits
};

// Works on text, never on a scaled double. For 2.675 and two decimals the 15 digits are
// 267500000000000 with the point after one: keep = "267", rest starts with '5', so the result is
// "2" and "68". With mode 1, 2.345 gives 2.34 because the 4 kept is even. The sign is lost, so
// callers pass it on separately. The value must be finite ("inf" has no exponent to split) and
// `decimals` 0 or more.
Decimal roundDecimal(double v, int decimals, int mode) {
    v = std::fabs(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);   // d.dddddddddddddde±xx
    QString s = QString::fromLatin1(buf);
    int epos = s.indexOf('e');
    int exp = s.mid(epos + 1).toInt();
    QString mant = s.left(epos);
    mant.remove('.');                              // 15 digits, value = 0.mant * 10^(exp+1)
    // digits string D with the decimal point after position p = exp + 1
    int p = exp + 1;
    QString digits = mant;
    // Values below 0.1 need zeros between the point and the first digit: 0.05 has p = -1, so one
    // zero goes in front and the fraction starts "05".
    if (p <= 0) {
        digits = QString(-p, '0') + digits;
        p = 0;
    }
    if (digits.size() < p) digits += QString(p - digits.size(), '0');
    QString ip = digits.left(p);
    QString fp = digits.mid(p);
    // Guarantees at least one digit beyond those kept, since rest.at(0) is read below.
    if (fp.size() < decimals + 1) fp += QString(decimals + 1 - fp.size(), '0');
    QString keep = ip + fp.left(decimals);
    QString rest = fp.mid(decimals);
    bool up = false;
    QChar first = rest.at(0);
    if (first > '5') up = true;
    else if (first == '5') {
        // A 5 is a true half only when nothing but zeros follows; 2.3451 goes up in both modes.
        bool exactHalf = true;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != '0') { exactHalf = false; break; }
        if (!exactHalf || mode == 0) up = true;
        else {
            // With nothing kept (0.5 to no decimals) the last digit counts as 0, which is even, so
            // mode 1 gives 0.
            int last = keep.isEmpty() ? 0 : keep.back().digitValue();
            up = (last % 2) == 1;
        }
    }
    // Gives the carry a digit to land on: 0.6 to no decimals has an empty keep and must become
    // "1".
    if (keep.isEmpty()) keep = "0";
    if (up) {
        int i = keep.size() - 1;
        while (i >= 0) {
            if (keep[i] == '9') { keep[i] = '0'; --i; }
            else { keep[i] = QChar(keep[i].unicode() + 1); break; }
        }
        // The carry ran through nines only: 9.96 to one decimal keeps "99", turns it into "00",
        // then "100".
        if (i < 0) keep.prepend('1');
    }
    Decimal d;
    // Measured from the right and after the carry, because the carry may have added an integer
    // digit: "100" with one decimal splits into "10" and "0".
    int intLen = keep.size() - decimals;
    d.intDigits = keep.left(intLen);
    d.fracDigits = keep.mid(intLen);
    while (d.intDigits.startsWith('0')) d.intDigits.remove(0, 1);
    return d;
}

// Reading the digits back as text gives the double nearest to the decimal result, without the
// error a division by a power of ten could add. A negative value rounded to zero comes back as
// -0.0, which still compares equal to 0.
double toDouble(const Decimal& d, bool negative) {
    QString s = (d.intDigits.isEmpty() ? QString("0") : d.intDigits);
    if (!d.fracDigits.isEmpty()) s += '.' + d.fracDigits;
    double r = s.toDouble();
    return negative ? -r : r;
}

// Fixed here, so that output does not follow the machine's locale. zerosMask writes its comma
// directly: a change here must be made there too.
const QString kDecimal = QStringLiteral(",");
const QString kThousands = QStringLiteral(" ");

// A numeric mask split into literals (quoted or escaped) and placeholders,
// with where its parts stand.
struct MaskTok {
    QChar c;
    bool literal;
};
// All positions are indexes into toks, not into the mask text, as quotes and backslashes leave no
// token. intEnd is one past the last integer token: the point's index, or the token count when
// there is no point.
struct MaskShape {
    std::vector<MaskTok> toks;
    bool percent = false;
    int dot = -1;          // the decimal point's token (-1: none)
    int intEnd = 0;        // end of the integer part
    int firstPh = -1, lastIntPh = -1;   // the integer placeholders
    bool grouping = false;
    int decimals = 0;
};

// Only unquoted 0 # . , % act as mask characters; anything else is a literal even without quotes.
// An unclosed quote takes the rest of the mask as literal text, and a backslash ending the mask
// stands for itself.
MaskShape maskShape(const QString& mask) {
    MaskShape m;
    std::vector<MaskTok>& toks = m.toks;
    for (int i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        if (c == '"') {
            int j = mask.indexOf('"', i + 1);
            if (j < 0) j = mask.size();
            for (int k = i + 1; k < j; ++k) toks.push_back({mask[k], true});
            i = j;
        } else if (c == '\\' && i + 1 < mask.size()) {
            toks.push_back({mask[++i], true});
        } else {
            toks.push_back({c, !(c == '0' || c == '#' || c == '.' || c == ',' || c == '%')});
        }
    }
    for (auto& t : toks) if (!t.literal && t.c == '%') m.percent = true;

    // The first active point splits the mask; a later one prints nothing and does not move the
    // split.
    for (int i = 0; i < int(toks.size()); ++i)
        if (!toks[i].literal && toks[i].c == '.') { m.dot = i; break; }
    m.intEnd = m.dot < 0 ? int(toks.size()) : m.dot;

    for (int i = 0; i < m.intEnd; ++i)
        if (!toks[i].literal && (toks[i].c == '0' || toks[i].c == '#')) {
            if (m.firstPh < 0) m.firstPh = i;
            m.lastIntPh = i;
        }
    // A comma asks for grouping only between two integer placeholders, as in "#,##0"; elsewhere it
    // has no effect and prints nothing.
    for (int i = 0; i < m.intEnd; ++i)
        if (!toks[i].literal && toks[i].c == ',' && m.firstPh >= 0 && i > m.firstPh && i < m.lastIntPh) m.grouping = true;

    if (m.dot >= 0)
        for (int i = m.dot + 1; i < int(toks.size()); ++i)
            if (!toks[i].literal && (toks[i].c == '0' || toks[i].c == '#')) ++m.decimals;
    return m;
}

// The integer digits as the mask shows them: padded to its zeros, grouped.
QString maskIntegerDigits(const MaskShape& m, const Decimal& d) {
    // The minimum width counts from the first '0' on, so a '#' to its right counts as well:
    // "#,##0" asks for one digit, "000" for three. With '#' alone the minimum is 0 and zero shows
    // no integer digit.
    int minZeros = 0;
    bool seenZero = false;
    for (int i = m.firstPh; i >= 0 && i <= m.lastIntPh; ++i) {
        if (m.toks[i].literal || m.toks[i].c == ',') continue;
        if (m.toks[i].c == '0') seenZero = true;
        if (seenZero) ++minZeros;
    }
    QString digits = d.intDigits;
    // Padding comes before grouping so that added zeros are grouped as well: 12 under "0,000"
    // gives "0012", then a separator after the first zero.
    if (digits.size() < minZeros) digits = QString(minZeros - digits.size(), '0') + digits;
    if (m.grouping && digits.size() > 3) {
        QString g;
        int n = digits.size();
        for (int i = 0; i < n; ++i) {
            g += digits[i];
            // A separator follows each digit that leaves a multiple of three to its right: in
            // 1234567, after the 1 (six left) and after the 4 (three left).
            int remain = n - 1 - i;
            if (remain > 0 && remain % 3 == 0) g += kThousands;
        }
        digits = g;
    }
    return digits;
}

// The integer part: placeholders filled from right to left.
QString maskIntegerPart(const MaskShape& m, const QString& digits) {
    int di = digits.size() - 1;   // next digit to place (from the right)
    QString built;
    for (int i = m.intEnd - 1; i >= 0; --i) {
        const MaskTok& t = m.toks[i];
        if (t.literal) {
            // Literals before the first or after the last placeholder, such as a currency sign,
            // show whatever the number is.
            if (i < m.firstPh || i > m.lastIntPh) { built.prepend(t.c); continue; }
            if (di >= 0) built.prepend(t.c);   // a literal inside the digits shows when digits stand left of it
            continue;
        }
        if (t.c == ',') continue;
        if (t.c == '%') { built.prepend('%'); continue; }
        // Without this a number longer than its mask would lose its high digits: 1234 under "0.00"
        // must show all four.
        if (i == m.firstPh) {
            // the leftmost placeholder takes every remaining digit
            if (di >= 0) built.prepend(digits.left(di + 1));
            di = -1;
        } else if (di >= 0) {
            built.prepend(digits[di]);
            --di;
        }
    }
    // A mask such as ".00" has no place for the integer part, so it goes in front of everything:
    // 12.5 gives "12,50", and 0.5 gives ",50" because zero has no integer digits.
    if (m.firstPh < 0 && !digits.isEmpty()) built.prepend(digits);   // mask without integer placeholder
    return built;
}

// The decimal part, from the decimal point on.
QString maskFractionPart(const MaskShape& m, const Decimal& d) {
    QString fracOut;
    if (m.dot < 0) return fracOut;
    fracOut += kDecimal;
    int fi = 0;
    // optional trailing '#' digits drop their trailing zeros
    QString frac = d.fracDigits;
    int mandatory = 0;
    for (int i = m.dot + 1; i < int(m.toks.size()); ++i) {
        if (m.toks[i].literal) continue;
        // Ends up as the position just after the last '0', so a '#' standing before a '0' is
        // mandatory too.
        if (m.toks[i].c == '0') mandatory = fi + 1;
        if (m.toks[i].c == '0' || m.toks[i].c == '#') ++fi;
    }
    while (frac.size() > mandatory && frac.endsWith('0')) frac.chop(1);
    fi = 0;
    for (int i = m.dot + 1; i < int(m.toks.size()); ++i) {
        const MaskTok& t = m.toks[i];
        if (t.literal) { fracOut += t.c; continue; }
        if (t.c == '%') { fracOut += '%'; continue; }
        if (t.c == '0' || t.c == '#') {
            if (fi < frac.size()) fracOut += frac[fi];
            ++fi;
        }
    }
    return fracOut;
}

// One section of a numeric mask applied to |value| (sign handled by caller).
QString formatSection(double value, const QString& mask, bool& roundedToZero) {
    const MaskShape m = maskShape(mask);
    // Scaled before rounding, so that the mask's decimals apply to the percentage: 0.125 under
    // "0.0%" gives "12,5%".
    if (m.percent) value *= 100.0;
    Decimal d = roundDecimal(value, m.decimals, 0);
    roundedToZero = d.intDigits.isEmpty() && d.fracDigits.count('0') == d.fracDigits.size();
    return maskIntegerPart(m, maskIntegerDigits(m, d)) + maskFractionPart(m, d);
}

// Fifteen digits hide binary noise: 0.1 + 0.2 shows as "0,3". Testing for zero first also gives
// "0" for -0.0. Very large or small values keep their exponent, with a comma in the mantissa.
QString generalNumber(double v) {
    if (v == 0) return "0";
    QString s = QString::number(v, 'g', 15);
    if (s.contains('e')) return s.replace('.', kDecimal);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    s.replace('.', kDecimal);
    return s;
}

// Decides how Format reads a text value. A '0' or '#' anywhere makes the mask numeric even if date
// letters stand beside it, as in `0 "jours"`.
bool isDateMask(const QString& mask) {
    static const QString named[] = {"short date", "long date", "general date", "short time", "long time"};
    for (auto& n : named) if (mask.compare(n, Qt::CaseInsensitive) == 0) return true;
    bool letters = false;
    for (QChar c : mask) {
        QChar l = c.toLower();
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's') letters = true;
        if (c == '0' || c == '#') return false;
    }
    return letters;
}

const char* kMonths[] = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                         "août", "septembre", "octobre", "novembre", "décembre"};
// The abbreviations of the French regional settings ("mmm").
const char* kShortMonths[] = {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.",
                              "août", "sept.", "oct.", "nov.", "déc."};
// Starts on Monday to match QDate::dayOfWeek(), which numbers Monday 1 and Sunday 7.
const char* kDays[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};

// Reads the mask as runs of one letter, case ignored, the run's length choosing the form: "d" 5,
// "dd" 05, "ddd" the first three letters and a point, "dddd" the full name. The date must be
// valid, as month and weekday index the name tables; the Format overloads check this first.
// "general date" leaves the time out at midnight.
QString formatDateTime(const QDate& date, const QTime& time, QString mask) {
    if (mask.compare("short date", Qt::CaseInsensitive) == 0) mask = "dd/mm/yyyy";
    else if (mask.compare("short time", Qt::CaseInsensitive) == 0) mask = "hh:nn";
    else if (mask.compare("long time", Qt::CaseInsensitive) == 0) mask = "hh:nn:ss";
    else if (mask.compare("general date", Qt::CaseInsensitive) == 0)
        mask = time.isValid() && time != QTime(0, 0) ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy";
    else if (mask.compare("long date", Qt::CaseInsensitive) == 0) mask = "dddd d mmmm yyyy";
    QString out;
    // Tells minutes from months in "mm". An hour sets it, and ':' and spaces keep it, so in
    // "dd/mm/yyyy hh:mm" the first "mm" is the month and the second the minutes.
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        QChar c = mask[i].toLower();
        int n = 1;
        while (i + n < mask.size() && mask[i + n].toLower() == c) ++n;
        auto two = [](int v) { return QString::number(v).rightJustified(2, '0'); };
        if (c == 'd') {
            if (n == 1) out += QString::number(date.day());
            else if (n == 2) out += two(date.day());
            else if (n == 3) out += QString::fromUtf8(kDays[date.dayOfWeek() - 1]).left(3) + ".";
            else out += QString::fromUtf8(kDays[date.dayOfWeek() - 1]);
            afterHour = false;
        } else if (c == 'm') {
            // "mm" right after an hour is minutes
            if (afterHour && n <= 2) out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            else if (n == 1) out += QString::number(date.month());
            else if (n == 2) out += two(date.month());
            else if (n == 3) out += QString::fromUtf8(kShortMonths[date.month() - 1]);
            else out += QString::fromUtf8(kMonths[date.month() - 1]);
            afterHour = false;
        } else if (c == 'y') {
            if (n <= 2) out += two(date.year() % 100);
            else out += QString::number(date.year()).rightJustified(4, '0');
            afterHour = false;
        } else if (c == 'h') {
            out += n == 1 ? QString::number(time.hour()) : two(time.hour());
            afterHour = true;
        } else if (c == 'n') {
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            afterHour = false;
        } else if (c == 's') {
            out += n == 1 ? QString::number(time.second()) : two(time.second());
            afterHour = false;
        } else {
            out += QString(n, mask[i]);
            if (mask[i] != ':' && mask[i] != ' ') afterHour = false;
        }
        i += n;
    }
    return out;
}

} // namespace

// Takes the number the text begins with and ignores the rest: "12.5 kg" gives 12.5. Blanks are
// dropped first, even between digits, so "1 2" reads 12. Only the point is a decimal mark: "12,5"
// gives 12. Text that starts with no number gives 0; use TryCDbl to tell that case from a real
// zero.
double Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text) if (!isBlank(c)) s += c;
    // Hexadecimal and octal prefixes: "&H1F" gives 31 and "&O17" gives 15. A prefix without
    // digits, or a number too large for 64 bits, gives 0.
    if (s.startsWith("&H", Qt::CaseInsensitive) || s.startsWith("&O", Qt::CaseInsensitive)) {
        int base = s[1].toUpper() == 'H' ? 16 : 8;
        int i = 2;
        while (i < s.size() && QString("0123456789abcdefABCDEF").left(base == 16 ? 22 : 8).contains(s[i])) ++i;
        bool ok = false;
        qlonglong v = s.mid(2, i - 2).toLongLong(&ok, base);
        return ok ? double(v) : 0.0;
    }
    int i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digitsStart = i;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) ++i;
    }
    // Refuses a lone sign or point, which hold no digit; ".5" and "5." pass.
    if (i == digitsStart || (i == digitsStart + 1 && s[digitsStart] == '.')) return 0.0;
    int mantEnd = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        int j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        int expDigits = j;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) ++j;
        // The exponent counts only when it has digits: "2e" reads as 2 and "2e3" as 2000.
        if (j > expDigits) mantEnd = j;
    }
    QString num = s.left(mantEnd);
    num.replace('d', 'e').replace('D', 'e');
    return num.toDouble();
}

// Strict counterpart of Val: the whole text must be a number. `out` is written only on success, so
// a caller's default survives a refusal.
bool TryCDbl(const QString& text, double& out) {
    QString s = text.trimmed();
    if (s.isEmpty()) return false;
    // The no-break spaces go wherever they stand; only ordinary spaces must pass the test below.
    s.remove(QChar(0x00A0));
    s.remove(QChar(0x202F));
    // spaces may only separate digit groups
    QString compact;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == ' ') {
            // Both neighbours must be digits, which refuses "- 5" and a double space. The size of
            // the groups is not checked: "1 23" reads as 123.
            if (i == 0 || i + 1 >= s.size() || !s[i - 1].isDigit() || !s[i + 1].isDigit()) return false;
            continue;
        }
        compact += s[i];
    }
    // One decimal mark at most, comma or point, so "1.234,5" is refused rather than guessed at.
    if (compact.count(',') + compact.count('.') > 1) return false;
    compact.replace(',', '.');
    int i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
    bool digit = false;
    for (int j = i; j < compact.size(); ++j) {
        QChar c = compact[j];
        if (c.isDigit() && c.unicode() < 128) { digit = true; continue; }
        if (c == '.') continue;
        // An exponent needs a digit before it and something after it; the digits that follow must
        // run to the end of the text.
        if ((c == 'e' || c == 'E') && digit && j + 1 < compact.size()) {
            int k = j + 1;
            if (compact[k] == '+' || compact[k] == '-') ++k;
            if (k >= compact.size()) return false;
            for (; k < compact.size(); ++k) if (!compact[k].isDigit()) return false;
            break;
        }
        return false;
    }
    if (!digit) return false;
    bool ok = false;
    double v = compact.toDouble(&ok);
    // A number beyond the range of a double is refused, not returned as infinity.
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool IsNumeric(const QString& text) {
    double d;
    return TryCDbl(text, d);
}

// Looks at the stored type: numbers and booleans pass, a string passes if TryCDbl reads it, while
// Null and dates do not.
bool IsNumeric(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return false;
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    case QMetaType::QString:
        return IsNumeric(value.toString());
    default:
        return false;
    }
}

double CDbl(const QString& text) {
    double d = 0;
    return TryCDbl(text, d) ? d : 0.0;
}

double CDbl(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return 0.0;
    if (value.typeId() == QMetaType::QString) return CDbl(value.toString());
    // True is -1 in Visual Basic; QVariant's own conversion would give 1.
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;
    return value.toDouble();
}

namespace {

// Masks of zeros only, "0.00", "000000" and the like (leading "#" allowed:
// "###0.000"): the integer digits
// (at least `ints`) and exactly `decimals` decimals, rounded as the general
// path rounds (halves away from zero, from the 15-digit reading of the
// value). Lists format every amount they show with such a mask, so this
// path makes no text it does not return. nullopt: the general path.
std::optional<QString> zerosMask(double value, const QString& mask) {
    const qsizetype n = mask.size();
    qsizetype i = 0;
    // Leading '#' show only digits the zeros would show anyway: "###0.00"
    // formats as "0.00".
    while (i < n && mask[i] == QLatin1Char('#')) ++i;
    const qsizetype hashes = i;
    while (i < n && mask[i] == QLatin1Char('0')) ++i;
    const int ints = int(i - hashes);
    int decimals = 0;
    if (i < n && mask[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && mask[i] == QLatin1Char('0')) ++i, ++decimals;
        // "0." goes the general way, which prints the comma with nothing after it.
        if (decimals == 0) return std::nullopt;
    }
    // Any other character left in the mask (a percent, a second section, a literal) goes the
    // general way. These limits, with the range of `a` below, also bound the text: at most 19
    // leading zeros plus 15 digits, well within the fixed buffers.
    if (i != n || ints == 0 || ints > 20 || decimals > 10) return std::nullopt;
    const double a = std::fabs(value);
    if (a != 0 && (a < 1e-20 || a >= 1e20)) return std::nullopt;
    // Most values scaled to their decimals lie far from a half: the nearest
    // integer is then the one the 15-digit reading rounds to (that reading
    // is off by less than 1e-5 below 1e9), and no digits need spelling out.
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    if (const double x = a * kScale[decimals]; x < 1e9) {
        const double whole = std::floor(x);
        // 12.34 under "0.00" scales to about 1234, far from a half, and is written from the
        // integer 1234. 12.345 scales to about 1234.5 and goes on to the digits.
        if (std::fabs(x - whole - 0.5) > 1e-4) {
            const quint64 rounded = quint64(whole) + (x - whole > 0.5 ? 1 : 0);
            quint64 r = rounded;
            // Filled from the end backwards, since the division by ten yields the last digit
            // first: decimals, comma, integer digits, then the sign.
            char out[48];
            int o = int(sizeof out);
            for (int k = 0; k < decimals; ++k, r /= 10) out[--o] = char('0' + r % 10);
            if (decimals > 0) out[--o] = ',';
            for (int k = 0; k < ints || r > 0; ++k, r /= 10) out[--o] = char('0' + r % 10);
            // The sign depends on the rounded number, so -0.001 under "0.00" shows "0,00" and not
            // "-0,00".
            if (value < 0 && rounded > 0) out[--o] = '-';
            return QString::fromLatin1(out + o, int(sizeof out) - o);
        }
    }
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, 14);
    if (res.ec != std::errc()) return std::nullopt;
    // d.dddddddddddddde±xx: 15 digits, the point after position p
    const char* e = std::find(sci, res.ptr, 'e');
    int exp = 0;
    // from_chars accepts a minus but not a plus, so the plus is stepped over.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exp);
    char digits[80];
    int len = 0, p = exp + 1;
    if (p <= 0) {
        for (int k = 0; k < -p; ++k) digits[len++] = '0';
        p = 0;
    }
    digits[len++] = sci[0];
    for (const char* c = sci + 2; c < e; ++c) digits[len++] = *c;
    while (len < p + decimals + 1) digits[len++] = '0';
    // keep the digits up to `decimals` after the point; the next one rounds
    int keep = p + decimals;
    // Halves go away from zero, so this one digit decides. It must be read before the next step,
    // which may overwrite it.
    const bool up = digits[keep] >= '5';
    char out[80];
    int o = 0;
    // A value below 1 with no decimals keeps no digit; a '0' is put before the point so that a
    // carry has somewhere to go: 0.5 under "0" gives "1".
    if (keep == 0) {
        digits[0] = '0';
        keep = 1;
        ++p;
    }
    if (up) {
        int k = keep - 1;
        for (; k >= 0 && digits[k] == '9'; --k) digits[k] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            // Only nines were kept: 9.995 under "0.00" turns "999" into "000", then "1000" with
            // the point one place further right, giving "10,00".
            std::memmove(digits + 1, digits, size_t(keep));
            digits[0] = '1';
            ++keep;
            ++p;
        }
    }
    int first = 0;
    while (first < p && digits[first] == '0') ++first;
    bool zero = first == p;
    for (int k = p; k < keep; ++k) zero = zero && digits[k] == '0';
    if (value < 0 && !zero) out[o++] = '-';
    // `first` has skipped the leading zeros, so the zeros the mask requires are added back here: 7
    // under "000" gets two.
    for (int k = p - first; k < ints; ++k) out[o++] = '0';
    for (int k = first; k < p; ++k) out[o++] = digits[k];
    if (decimals > 0) {
        out[o++] = ',';
        for (int k = p; k < keep; ++k) out[o++] = digits[k];
    }
    return QString::fromLatin1(out, o);
}

} // namespace

// A mask holds up to three sections used here: positive, negative, zero. NaN and infinity give an
// empty string. The named masks call Format again with the mask they stand for.
QString Format(double value, const QString& mask) {
    if (!std::isfinite(value)) return QString();
    const QString& m = mask;
    // the masks of zeros first: lists format every amount they show with one
    if (!m.isEmpty() && (m.front() == QLatin1Char('0') || m.front() == QLatin1Char('#')))
        if (const std::optional<QString> zeros = zerosMask(value, m)) return *zeros;
    if (m.isEmpty() || m.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) return generalNumber(value);
    if (m.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0) return Format(value, QStringLiteral("0.00"));
    if (m.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0) return Format(value, QStringLiteral("#,##0.00"));
    if (m.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0) return Format(value, QStringLiteral("#,##0.00 \"€\""));
    if (m.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0) return Format(value, QStringLiteral("0.00%"));

    QStringList sections;
    {
        QString cur;
        bool inQuote = false;
        for (int i = 0; i < m.size(); ++i) {
            // Quotes are kept in the section because maskShape needs them; they only stop a ';'
            // inside them from splitting.
            if (m[i] == '"') inQuote = !inQuote;
            if (m[i] == ';' && !inQuote) { sections << cur; cur.clear(); continue; }
            cur += m[i];
        }
        sections << cur;
    }
    bool negative = value < 0;
    QString section = sections[0];
    bool useSign = true;
    // A negative section shows the sign in its own way, so none is added: -5 under "0.00;(0.00)"
    // gives "(5,00)". Without one, or with an empty one, the first section is used with a minus.
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) { section = sections[1]; useSign = false; }
    bool zero = false;
    QString body = formatSection(std::fabs(value), section, zero);
    // Chosen after rounding: 0.001 under "0.00;-0.00;nul" counts as zero and takes the third
    // section.
    if (zero && sections.size() > 2 && !sections[2].isEmpty()) {
        bool z2;
        return formatSection(0.0, sections[2], z2);
    }
    if (negative && useSign && !zero) body.prepend('-');
    return body;
}

// Text that cannot be read as the mask requires, a date or a number, comes back unchanged rather
// than empty.
QString Format(const QString& value, const QString& mask) {
    if (isDateMask(mask)) {
        QDate d = CDate(value);
        if (d.isValid()) return formatDateTime(d, QTime(0, 0), mask);
        return value;
    }
    double v;
    if (TryCDbl(value, v)) return Format(v, mask);
    return value;
}

QString Format(const QDate& date, const QString& mask) {
    if (!date.isValid()) return QString();
    return formatDateTime(date, QTime(0, 0), mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask);
}

QString Format(const QDateTime& dt, const QString& mask) {
    if (!dt.isValid()) return QString();
    return formatDateTime(dt.date(), dt.time(), mask.isEmpty() ? QStringLiteral("general date") : mask);
}

QString Format(const QVariant& value, const QString& mask) {
    if (value.isNull() || !value.isValid()) return QString();
    switch (value.typeId()) {
    case QMetaType::QDate: return Format(value.toDate(), mask);
    case QMetaType::QDateTime: return Format(value.toDateTime(), mask);
    case QMetaType::QString: return Format(value.toString(), mask);
    case QMetaType::Bool: return Format(value.toBool() ? -1.0 : 0.0, mask);
    default: return Format(value.toDouble(), mask);
    }
}

// Halves go to the even digit: 2.345 gives 2.34 and 2.355 gives 2.36. Use RoundHalfAway for a
// result that agrees with what Format shows.
double Round(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return toDouble(roundDecimal(value, decimals, 1), value < 0);
}

double RoundHalfAway(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // The value is rounded as its 15 significant digits round. Below 1e9
    // units of the last decimal kept, those digits differ from the value by
    // less than 5e-7 of a unit, and the product by less than 2e-7: a product
    // farther than 1e-6 from a half rounds as the digits do, and the whole
    // number of units divided by the scale is the double the digits read as.
    // Nearer a half, the digits decide.
    static constexpr double kScales[] = {1, 10, 100, 1000, 10000};
    // The table covers 0 to 4 decimals; other counts go straight to the digits.
    if (decimals >= 0 && decimals <= 4) {
        const double scale = kScales[decimals];
        const double units = std::fabs(value) * scale;
        if (units < 1e9) {
            const double whole = std::floor(units);
            const double frac = units - whole;
            // 12.344 to two decimals is about 1234.4 units: 0.4 is clear of a half, so 1234 / 100
            // is returned. 2.675 falls within the margin around 267.5 and is left to roundDecimal,
            // which gives 2.68.
            if (std::fabs(frac - 0.5) > 1e-6) {
                const double r = (frac > 0.5 ? whole + 1 : whole) / scale;
                return value < 0 ? -r : r;
            }
        }
    }
    return toDouble(roundDecimal(value, decimals, 0), value < 0);
}

// They differ below zero: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

// The test matters for negative counts: QString::left and right return the whole string for them,
// where an empty one is wanted.
QString Left(const QString& s, int n) { return n <= 0 ? QString() : s.left(n); }
QString Right(const QString& s, int n) { return n <= 0 ? QString() : s.right(n); }
// Positions start at 1: Mid("facture", 2, 3) is "act". A start below 1 counts as 1, one past the
// end gives an empty string, and a negative length means up to the end.
QString Mid(const QString& s, int start, int length) {
    if (start < 1) start = 1;
    if (start > s.size()) return QString();
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}
// Removes ordinary spaces only; tabs, line breaks and no-break spaces stay, unlike with
// QString::trimmed.
QString LTrim(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.mid(i);
}
QString RTrim(const QString& s) {
    int i = s.size();
    while (i > 0 && s[i - 1] == ' ') --i;
    return s.left(i);
}
QString Trim(const QString& s) { return LTrim(RTrim(s)); }
QString UCase(const QString& s) { return s.toUpper(); }
QString Space(int n) { return n <= 0 ? QString() : QString(n, ' '); }
QString String(int n, QChar c) { return n <= 0 ? QString() : QString(n, c); }

// Counts code points, not UTF-16 units: a surrogate pair counts once, an unpaired surrogate counts
// as one, and a combining mark counts separately.
int CharCount(const QString& s) {
    int n = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

// Tabs and line breaks become a space so that words do not run together; other control characters
// vanish.
QString withoutControlCharacters(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\t' || u == '\n' || u == '\r' || u == 0x2028 || u == 0x2029) {
            // No second space after one already written, so "\r\n" gives a single one. Spaces in
            // the text itself are all kept.
            if (!out.endsWith(' ')) out += ' ';
            continue;
        }
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) continue;
        out += c;
    }
    return out;
}

// Default text of a value, without a mask. A date and time at midnight shows as a date alone, and
// booleans show as words, where Format would give -1 or 0.
QString Str(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return QString();
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::QDate: return Format(value.toDate(), "dd/mm/yyyy");
    case QMetaType::QDateTime: {
        QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? Format(dt.date(), "dd/mm/yyyy") : Format(dt, "dd/mm/yyyy hh:nn:ss");
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    case QMetaType::Double: case QMetaType::Float: return generalNumber(value.toDouble());
    default: return value.toString();
    }
}

void setToday(const QDate& d) { g_today = d; }
void setNow(const QDateTime& dt) { g_now = dt; }
// The fixed day wins over the fixed moment, and the clock comes last.
QDate Date() {
    if (g_today.isValid()) return g_today;
    if (g_now.isValid()) return g_now.date();
    return QDate::currentDate();
}
QTime Time() { return g_now.isValid() ? g_now.time() : QTime::currentTime(); }
// Here the fixed moment wins. With only a day set, the hour still comes from the clock, so two
// calls can differ. If both are set to different days, Now() and Date() disagree.
QDateTime Now() {
    if (g_now.isValid()) return g_now;
    if (g_today.isValid()) return QDateTime(g_today, QTime::currentTime());
    return QDateTime::currentDateTime();
}

// Day, month, year in that order, separated by '/', '.' or '-': "5/3/24" is 5 March 2024. Any
// other number of parts, a part that is no integer, or a day that does not exist (31/02) gives an
// invalid date.
QDate CDate(const QString& text) {
    QString s = text.trimmed();
    QStringList p = s.split(QRegularExpression("[/.-]"));
    if (p.size() != 3) return QDate();
    bool a, b, c;
    int d = p[0].toInt(&a), m = p[1].toInt(&b), y = p[2].toInt(&c);
    if (!a || !b || !c) return QDate();
    // Decided by the length of the text, not its value: "29" gives 2029, "30" gives 1930, and
    // "0029" stays year 29.
    if (p[2].size() <= 2) y += (y < 30 ? 2000 : 1900);
    return QDate(y, m, d);
}

bool IsDate(const QString& text) { return CDate(text).isValid(); }

} // namespace vb
