#pragma once
// Free goods of the beverage edition: the invoice lines of a period copied
// into the workstation's work table and given their article's free-goods
// category and packaging, the quarterly balances rebuilt per customer,
// category and packaging with the yearly carry, and the statement printed
// from the balances (which writes the carry of a year end into the history).
#include "platform/db/db.h"
#include "platform/print/surface.h"
#include "platform/vb/money.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace documents {

// Settings of the scheme, with the values the firm has always used.
struct FreeGoodsSettings {
    // A period starting on this day ignores the history and keeps the
    // balances of its first two quarters free of the goods given in them.
    QString noHistoryStart = QStringLiteral("01/01/2009");
    // Units sold that earn one free unit, for the categories 1 to 7 (0: none).
    std::array<int, 7> ratios{8, 6, 7, 6, 12, 0, 0};
};
const FreeGoodsSettings& freeGoodsSettings();

// The ratio of a category code read as a number ("01" is 1); a category
// outside 1 to 7, or no number at all, earns nothing (0).
int categoryRatio(const QString& category, const FreeGoodsSettings& s = freeGoodsSettings());

struct QuarterFigures {
    vb::Money sold, given, earned, inProgress, balance;
};
struct FreeGoodsBalance {
    QString customer, name, category, packaging;
    std::array<QuarterFigures, 4> q;
};
// One balance row from its quarter sums: `carry` is the quantity in progress
// at the end of the previous year (not used at the no-history start).
FreeGoodsBalance computeBalance(const std::array<vb::Money, 4>& sold, const std::array<vb::Money, 4>& given,
                                const vb::Money& carry, int ratio, bool noHistoryStart);

// ---------------------------------------------------------------- selection

struct FreeGoodsSelection {
    QString from, to;   // "yyyymmdd", both included
    QString customer, customerFamily, customerSubFamily, article, colour, articleFamily, articleSubFamily,
        representative, salesperson, firstCustomer, lastCustomer;
    bool concernedOnly = false;   // "concernés /gratuités": only the order differs
};

// Name under which the free-goods lines stand in the workstation's strstat1.
inline const QString kFreeGoodsRun = QStringLiteral("GV_gratuite");

// Copies the selected lines of the current and archived invoices into the
// work table `work` (strstat1), replacing the earlier free-goods lines in
// one transaction, flags and categorises them. Returns the number of lines
// of the final selection (flagged and categorised).
int copyFreeGoodsLines(db::Database& work, const QString& dataFolder, const FreeGoodsSelection& s);

// The final selection of the work table, in the computation's order.
QString finalSelectionSql(bool concernedOnly);

// Rebuilds strgratuite of the data folder from the final selection, in one
// transaction (two workstations never interleave: the second waits for the
// first). `startText` is the period's first day "dd/mm/yyyy". Returns the
// number of balance rows written.
// `signature`, when given, receives the signature of the rows as written
// (read back inside the write).
int rebuildFreeGoodsBalances(db::Database& work, const QString& dataFolder, const QString& startText,
                             bool concernedOnly, QString* signature = nullptr);

// Every balance row of strgratuite in the order the statement reads them.
std::vector<FreeGoodsBalance> readFreeGoodsBalances(db::Database& gratuite);
// The signature of balance rows (every field the statement prints): the
// table is one for the whole firm, and a statement printed from rows of
// another workstation's run is known by it.
QString freeGoodsSignature(const std::vector<FreeGoodsBalance>& rows);

// ---------------------------------------------------------------- statement

// "01/01/" and the year after the period's end ("31/12/2010" → "01/01/2011").
QString nextYearStart(const QString& endText);
// Category caption and packaging label of the statement ("" when none).
QString categoryCaption(const QString& category);
QString packagingLabel(const QString& packaging);

struct StatementRequest {
    QString startText, endText;   // the period, "dd/mm/yyyy"
    bool yearEnd = false;         // write each row's last remainder into the history
    QString seller;               // the firm's name, at the foot of every page
};
// Carried quantity of a row for the period (0 when no history row).
using CarryLookup = std::function<vb::Money(const FreeGoodsBalance&)>;

// Prints the statement: a landscape page per customer (a customer whose
// blocks do not fit goes on over further pages with its header), one block
// per balance row. Returns the number of pages.
int printFreeGoodsStatement(print::PrintSurface& p, const std::vector<FreeGoodsBalance>& rows,
                            const StatementRequest& r, const CarryLookup& carry);
// Carry of a row read from histograt.mdb.
vb::Money historyCarry(db::Database& histo, const FreeGoodsBalance& b, const QString& yearStart);
// The year-end carry of every row written into the history in one
// transaction: the row of the same customer, next year, category and
// packaging updated, else added.
void writeYearEndHistory(db::Database& histo, const std::vector<FreeGoodsBalance>& rows, const QString& nextStart);

} // namespace documents
