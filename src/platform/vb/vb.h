#pragma once
// Value helpers with the behaviour the program has always relied on:
// Val, numeric tests, Format masks, rounding, text and date helpers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vb {

// Leading number of a text, point as decimal separator; spaces are skipped;
// "&H" hexadecimal; nothing numeric gives 0.
double Val(const QString& text);

// True when the text reads as a number under the regional settings
// (French: decimal comma; the point is accepted too), with optional sign
// and spaces as thousands separators. Empty text is not numeric.
bool IsNumeric(const QString& text);
bool IsNumeric(const QVariant& value);

// Regional reading "as a number" (CDbl of a text): decimal comma or point,
// spaces between digit groups. Returns false when the text is not a number.
bool TryCDbl(const QString& text, double& out);
// As TryCDbl, 0 when not a number.
double CDbl(const QString& text);
double CDbl(const QVariant& value);

// Format of a number, a numeric text, or a date with the masks the program uses.
QString Format(double value, const QString& mask);
QString Format(const QVariant& value, const QString& mask);
QString Format(const QString& value, const QString& mask);
QString Format(const QDate& date, const QString& mask);
QString Format(const QDateTime& dt, const QString& mask);

// Half-even rounding to the given number of decimals (Round of the old runtime).
double Round(double value, int decimals = 0);
// Halves away from zero (the rounding Format applies).
double RoundHalfAway(double value, int decimals);
// Largest integer not above (Int) and truncation toward zero (Fix).
double Int(double value);
double Fix(double value);

// Text helpers with 1-based positions as the program counts them.
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
QString Mid(const QString& s, int start, int length = -1);
QString Trim(const QString& s);   // spaces only, both ends
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString Space(int n);
QString String(int n, QChar c);
// Characters as a user counts them (and as SQLite's length and substr count
// them): a character outside the BMP (an emoji) is one, not two UTF-16 units.
int CharCount(const QString& s);
// The text of a one-line box without control characters: tabs and line
// breaks become a space, the other control characters are removed.
QString withoutControlCharacters(const QString& s);

// Text of a value as the runtime converts it: Null → "", numbers in the
// regional form (decimal comma), dates as "dd/mm/yyyy".
QString Str(const QVariant& value);

// Date helpers.
QDate Date();                       // today (can be fixed by tests)
QTime Time();
void setToday(const QDate& d);      // tests: fix "today"; invalid date = real clock
void setNow(const QDateTime& dt);   // tests: fix "now"; invalid = real clock
QDateTime Now();
bool IsDate(const QString& text);   // "dd/mm/yyyy" (or d/m/yy) that is a real date
QDate CDate(const QString& text);   // invalid when not a date

} // namespace vb
