/*
 * Finds the VAT rate of a code for a document's year. read() loads the code table through addRow,
 * and rateOf then chooses between the fixed earlier rates and that table by comparing the year
 * with kTableFromYear. Codes are trimmed and put in upper case both when stored and when looked
 * up.
 */
#include "data/vatrates.h"

#include "platform/db/cursor.h"

namespace data {

namespace {
// The rates of the codes "0" to "3" before the table's period.
constexpr std::array<double, 4> kEarlierRates{0, 5.5, 19.6, 33.33};
} // namespace

int documentYear(const QString& date) {
    const QString tail = date.right(4);
    int year = 0, digits = 0;
    for (QChar c : tail) {
        if (!c.isDigit()) break;
        year = year * 10 + c.digitValue();
        ++digits;
    }
    return digits ? year : 0;
}

VatRates VatRates::read(db::Database& zendaro, const QString& schema) {
    VatRates r;
    // Rows come in rowid order because addRow keeps the first one of a code. The cursor shares
    // ownership of the database, so the caller's object must itself be held by a shared pointer.
    db::Cursor c(zendaro.shared_from_this(),
                 QStringLiteral("select par1_cde, par1_tx from \"%1\".strparfac order by rowid").arg(schema));
    while (c.next()) {
        const QVariant rate = c.value(1);
        r.addRow(c.text(0), rate.isNull() || !rate.isValid() ? std::nullopt : std::optional<double>(rate.toDouble()));
    }
    return r;
}

QString VatRates::key(const QString& code) { return code.trimmed().toUpper(); }

void VatRates::addRow(const QString& code, std::optional<double> rate) {
    const QString k = key(code);
    // A first row without a rate still takes the place: a later row of the same code cannot fill
    // it.
    if (!table_.contains(k)) table_.insert(k, rate);
}

double VatRates::standardRate(int year) { return year >= kTableFromYear ? 20.0 : 19.6; }

double VatRates::rateOf(const QString& code, const QString& documentDate) const {
    return rateOf(code, documentYear(documentDate));
}

double VatRates::rateOf(const QString& code, int year) const {
    const QString k = key(code);
    if (k == QLatin1String("0")) return 0;
    // An empty date gives year 0 and so falls in this earlier period: code "2" gives 19.6.
    if (year < kTableFromYear) {
        if (k.size() == 1 && k[0] >= QLatin1Char('1') && k[0] <= QLatin1Char('3')) return kEarlierRates[size_t(k[0].digitValue())];
        return standardRate(year);
    }
    const auto it = table_.constFind(k);
    // In 2020, a code with no row and a code whose row has no rate both give 20.
    if (it == table_.constEnd() || !it.value()) return standardRate(year);
    return *it.value();
}

bool VatRates::knows(const QString& code, const QString& documentDate) const {
    const QString k = key(code);
    if (k == QLatin1String("0")) return true;
    // Before 2014 rateOf answers without the table, so no code counts as unknown.
    if (documentYear(documentDate) < kTableFromYear) return true;
    const auto it = table_.constFind(k);
    return it != table_.constEnd() && it.value().has_value();
}

std::array<double, 4> VatRates::printedRates(int year) const {
    std::array<double, 4> r{};
    for (int c = 0; c < 4; ++c) r[size_t(c)] = rateOf(QString::number(c), year);
    return r;
}

} // namespace data
