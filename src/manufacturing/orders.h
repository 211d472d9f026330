#pragma once
// Manufacturing orders without a window: the launch of the proposals to
// manufacture (strordrefab) as numbered orders (strordrelanct) with their
// material exits, and the entry into stock of a finished order.
//
// Every write of one order is one transaction over every file it touches
// (zendaro.mdb, stocks.mdb, ordre.mdb, fabrication.mdb attached on one
// connection): a failure half-way leaves every file as it was. Counters move
// through the stock counter module only.
#include "platform/db/db.h"
#include "platform/vb/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace manufacturing {

// zendaro.mdb with stocks.mdb ("stk"), ordre.mdb ("ordre") and
// fabrication.mdb ("fab") attached.
db::DatabasePtr openOrderFiles(const QString& dataFolder);

// "Fabrication " followed by the order number in six digits: the comment of
// an order's exits and of its entry.
QString orderComment(const QString& number);
// The number after `highest` ("" for none) in six digits; empty after 999999.
std::optional<QString> nextOrderNumber(const QString& highest);

// ---------------------------------------------------------------- launch

struct Proposal {
    qint64 rowid = 0;
    QString ref;        // lan_ref
    double qty = 0;     // lan_qte
    QString qtyText;    // lan_qte as the list shows it (printed on the sheet)
};
// The proposals in lan_ref order; `ordreSchema` is where ordre.mdb is reached.
std::vector<Proposal> readProposals(db::Database& files, const QString& ordreSchema = QStringLiteral("ordre"));

enum class LaunchOutcome {
    Launched,          // order written with its exits
    NoMaterial,        // order written, its sheet has no material line
    ArticleMissing,    // no article: nothing launched, the proposal removed
    QuantityRefused,   // a quantity that is not above 0: the proposal removed
    ProposalGone,      // another workstation launched it meanwhile: nothing done
};
struct LaunchResult {
    LaunchOutcome outcome = LaunchOutcome::ProposalGone;
    QString number;    // lan_no of the order written
    int exits = 0;
};
// Launches one proposal as one transaction: the next order number, the
// order row, fab_art of the article, one exit per material line of its sheet
// (colour "000") with the materials' exit counters, and the removal of the
// proposal. Raises the engine's error (nothing written) on a failure, and
// when the order numbers are used up.
LaunchResult launchOrder(db::Database& files, const Proposal& p, const QDate& today);

// Message shown for an outcome ("" when none).
QString launchMessage(const LaunchResult& r, const Proposal& p);

// ---------------------------------------------------------------- entry into stock

// An exit of an order, as the launch wrote it or as it is still to be made.
struct PlannedExit {
    qint64 id = 0;        // id_stk of a launch exit (0 for a planned one)
    QString ref;          // ref_stk
    double qty = 0;       // qte_stk
    vb::Money price;      // pri_stk
    QString comment;      // com_stk
    QString date;         // dat_stk
};
// The launch exits of an order: the exits of the journal whose comment is
// the order's, in ref_stk order.
std::vector<PlannedExit> launchExits(db::Database& files, const QString& number);
// The launch exits for the quantity produced: each quantity × produced ÷
// launched. Empty when the launched quantity is not above 0.
std::optional<std::vector<PlannedExit>> scaledExits(const std::vector<PlannedExit>& exits, double produced,
                                                    double launched);

// Material cost of one unit of a product: the material costs of its sheet
// (colour "000").
vb::Money unitCostOf(db::Database& files, const QString& ref);

struct FinishedOrder {
    QString number;      // lan_no
    QString ref;         // lan_ref (colour "000")
    double launched = 0; // lan_qte
    double produced = 0;
    QString date;        // "dd/mm/yyyy"
    std::vector<PlannedExit> planned;   // the exits to make
};
// Takes a finished order into stock as one transaction: the launch exits
// given back and deleted, the planned exits written, the product's entry at
// its unit cost (stock, average price, last price, quantity in manufacture),
// the last price of the article that takes its stock from the product, and
// the order closed. Raises (nothing written) when the order is no longer
// running or the produced quantity is not above 0.
void postFinishedOrder(db::Database& files, const FinishedOrder& o);

// ---------------------------------------------------------------- the work table

// The exits still to be made (strattente of the workstation's attente.mdb).
void writePlanned(db::Database& work, const std::vector<PlannedExit>& rows);
std::vector<PlannedExit> readPlanned(db::Database& work);

} // namespace manufacturing
