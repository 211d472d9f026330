#pragma once
// The VAT rates of the program, by code and by the date of a document: the
// one source that line entry prices with and that every print form prints.
//
// From 2014 on a code's rate is the one the table of VAT codes (strparfac of
// zendaro.mdb, par1_tx of the first row of the code) holds; a code without a
// row, or whose row holds no rate, takes the standard rate of that period (20).
// Documents dated before 2014 keep the rates they were made and printed with:
// 0 / 5.5 / 19.6 / 33.33 for the codes "0" to "3", the standard rate 19.6 for
// the others. Code "0" is exempt in every period.
#include "platform/db/db.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace data {

// The year of a "dd/mm/yyyy" date: the number its last four characters start
// with, 0 when they start with no digit (an empty or incomplete date).
int documentYear(const QString& date);

class VatRates {
public:
    // First year whose rates are those of the table of VAT codes.
    static constexpr int kTableFromYear = 2014;

    // The rates of the table of VAT codes of zendaro.mdb (`schema` is the
    // name the file is attached under on `zendaro`).
    static VatRates read(db::Database& zendaro, const QString& schema = QStringLiteral("main"));

    // The table's rate of a code, as its first row holds it (nullopt: the row
    // holds no rate). Only the first call for a code counts.
    void addRow(const QString& code, std::optional<double> rate);

    // The rate of a VAT code on a document of that date, percent.
    double rateOf(const QString& code, const QString& documentDate) const;
    double rateOf(const QString& code, int year) const;
    // Whether the rate of a code on a document of that date is known: the
    // exempt code, a code of the earlier rates, or a code the table holds.
    bool knows(const QString& code, const QString& documentDate) const;
    // The rates of the codes "0" to "3" that a print form's VAT frame prints
    // for a document of that year.
    std::array<double, 4> printedRates(int year) const;
    // The standard rate of a period: 20 from 2014, 19.6 before.
    static double standardRate(int year);

private:
    static QString key(const QString& code);
    QHash<QString, std::optional<double>> table_;
};

} // namespace data
