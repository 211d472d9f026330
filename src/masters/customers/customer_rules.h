#pragma once
// Rules of the customer file that need no window: the list selection, the
// code proposed for a new customer, the tariff range, the texts of the
// look-up rows and the analytic label.
#include "data/customers.h"
#include "masters/common/lookup_rows.h"
#include "masters/common/sql_query.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace masters::customers {

inline const QString kDeletedMark = QStringLiteral("FICHE SUPPRIMEE");
inline const QString kNoDealer = QStringLiteral("000000000");

// The list statement and the look-up rows are those of every record list.
using masters::SqlQuery;
using masters::inlineLiterals;
using masters::withOrder;
using masters::rowCode;
using masters::rowNamePart;
using masters::lookupRow;
using masters::lookupRowOf;

// The controls of the selection frame, as the screen reads them.
struct SelectionInput {
    QString edition;                     // gl_spe_cod
    QString selcodd, selcodf;            // typed code range
    QString combo10, combo11;            // code range lists
    QString selnomd, selnomf;            // typed name range ("%text": names containing text)
    QString combo12, combo13;            // name range lists
    QString combo14;                     // tour day (GV)
    QString combo30, combo40, combo50, combo60;   // family, sub-family, representative, discount code
    QString combo70, combo90;            // dealer, P.Auto discount (VK)
    QString combo80;                     // salesperson (QM)
    bool check8 = false;                 // "Edition Relevés"
    bool check9 = false;                 // "Edition Relances"
    bool check10 = false;                // "Clients Actifs Seulement"
    bool sortByCode = false;             // Option3 "Code" (else "Nom")
};

struct SelectionResult {
    bool changed = false;        // false: a lone "%" leaves the list as it was
    SqlQuery where;              // req_clt: the selection without its order
    SqlQuery full;               // with " Order by clt_cod" / " Order by clt_nom"
    bool resetCombo10 = false, resetCombo11 = false;   // a typed box wins over its list
    bool resetCombo12 = false, resetCombo13 = false;
};
SelectionResult buildCustomerSelection(const SelectionInput& in);

// Fields of the list grid's columns, in order, and the order a heading click gives.
QStringList listColumnFields();
QStringList listColumnCaptions();
QString headingOrderClause(const QString& edition, int column);

// Range of the codes of new customers (bounds excluded, empty = none).
struct CodeRange {
    QString above;
    QString below;
    QString firstCode;   // proposed when the range holds no customer
};
CodeRange newCustomerCodeRange(const QString& edition, const QString& site, const QString& station);
SqlQuery codeRangeQuery(const CodeRange& r);
// The code proposed for a new customer: the highest code of the range plus one
// (six digits), or the range's first code when it is empty. Nothing when the
// highest code is not a number or no six-digit code follows it.
std::optional<QString> nextCustomerCode(const CodeRange& r, const QString& highestCode);

// The number boxes of the card checked before anything is written: the French
// message for the first box refused, "" when all can be saved. The discount is
// a percentage from 0 to 100, the extra copies a whole number from 0 to 99,
// the authorised outstanding amount (IR: the commission percentage, 0 to 100)
// is not negative; no number beyond what its field holds.
QString customerNumbersProblem(const QString& discount, const QString& copies, const QString& outstanding, bool irEdition);

// Tariff column accepted by the save (1 to 20; VK 1 to 10, Ivrene's site 11 to 20).
bool tariffAccepted(const QString& edition, const QString& site, const QString& text);
// Warning shown when leaving the tariff box ("" = none).
QString tariffWarning(const QString& edition, const QString& site, const QString& text);

// Label of the analytic row: trimmed name, " # ", trimmed town, cut to 30.
QString analyticLabel(const QString& name, const QString& town);

// What the card's save checks before it reads the file.
struct CustomerCardEntry {
    QString code;                  // Txtcod
    QString name;                  // Txtnom
    bool tariffAccepted = true;    // Txttar, by tariffAccepted
    QStringList codeTexts;         // the code lists the edition shows, as they read
    bool dealerIsItself = false;   // VK: Combo7 "Ce client ..." with Option7(0) chosen
    QString discount, copies, outstanding;   // Txtrem, txtexem, txtenc as typed
    bool trade = false;            // the outstanding box holds the commission percentage
};
// A refused save: the message (said with the exclamation icon when
// `warning`) and the box that takes the focus ("" none).
struct CardRefusal {
    QString message;
    QString focus;
    bool warning = false;
};
// The first refusal of the card's save, every check of the customer card in
// the order the user meets them: the code, the name, the code lists (one
// still reading "Inconnu..." names a code the file does not hold), the
// number boxes (customerNumbersProblem); nullopt when it may be saved.
std::optional<CardRefusal> customerCardRefusal(const CustomerCardEntry& e);
// The refusal of the key once the file is read: a new customer under a code
// already used (a code the card proposed is not refused: the save takes the
// next free one), a change of a customer no longer there.
std::optional<CardRefusal> customerKeyRefusal(bool exists, bool adding, bool proposedCode);
// The refusal of taking the customer of a list row onto the card to change
// it (or to delete it): no row chosen, a customer gone from the file since the
// list was read (`stored` nothing), one kept deleted for the accounts.
std::optional<CardRefusal> customerChangeRefusal(bool rowChosen, const std::optional<data::CustomerRecord>& stored);

// The code of the customer one step from `current` in the rows of a list
// query, walked with a cursor (memory does not grow with the list): the next
// or previous row, kept within the list; the last row when no row holds
// `current`; nothing for an empty list.
std::optional<QString> neighbourCode(const db::DatabasePtr& db, const SqlQuery& list, const QString& current, bool next);

// Tour days of the card's list and of the selection list.
QStringList tourDays();
QStringList selectionTourDays();

// The texts and choices of a customer's card computed from the stored
// customer (the boxes that show a field as stored are filled by the screen).
struct CustomerCardFigures {
    QString discount;            // clt_rem as "00.00", "" when not set
    QString deposits, returns;   // clt_consig, clt_deconsig as "####0.00"
    QString depositBalance;      // deposits less returns, "####0.00"
    QString transport;           // clt_tsp "O"/"N", "O" when anything else
    int reminderLevel = -1;      // clt_edt_rel among "00", "JX", "KZ", "WV", "HZ"; -1 when none
    int statementPeriod = -1;    // clt_d4 among "M", "T", "S", "A", "N"; -1 when none
    QString createdCaption;      // "Créé le : dd/mm/yyyy" of clt_datcre (yyyymmdd)
    QString reminderCaption;     // "Relance du : ... pour ... €" when a reminder amount is due; "" otherwise
};
CustomerCardFigures customerCardFigures(const data::CustomerRecord& c);

} // namespace masters::customers
