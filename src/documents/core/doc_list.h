#pragma once
// Rules of the document list, without a window: the kind entries and their
// captions and colours, the file of each kind, the list query with its
// searches, the list buttons of a kind, the depot totals, and the hand-offs
// to printing and to conversion.
#include "documents/core/facges_profile.h"
#include "platform/db/db.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace documents {

// ---------------------------------------------------------------- kinds

// Entries of the kind choice, in order.
QStringList kindEntries(const FacgesProfile& p, const Context& c);
// Text the kind choice shows when the manager opens on a kind ("" = empty).
QString openingKindEntry(const FacgesProfile& p, const Context& c, Kind k);
// Caption of the list grid for a kind; at opening "CSG" keeps the designed
// caption where the edition names none.
QString listCaption(const FacgesProfile& p, Kind k, bool atOpening);
inline const QString kDesignedListCaption = QStringLiteral("LES documents");
// Background colour of the list grid; invalid for a kind without one.
QColor listColour(Kind k);
// Kind chosen by an entry of the kind choice (by its first character).
struct KindChoice {
    Kind kind;
    QString caption;
};
std::optional<KindChoice> kindFromEntry(const FacgesProfile& p, const QString& entry);
// File of a kind's documents ("" for a kind without one).
QString documentFile(const FacgesProfile& p, Kind k);

// Columns of the document list grid: heading and field, in order.
struct ListColumn {
    QString heading;
    QString field;
};
const std::vector<ListColumn>& listColumns();
// The columns of a profile's list (the supplier manager's differ).
const std::vector<ListColumn>& listColumns(const FacgesProfile& p);
// Field a heading click sorts on ("Date Document" sorts on its sortable twin).
QString sortFieldOfColumn(int col);
QString sortFieldOfColumn(const FacgesProfile& p, int col);

// ---------------------------------------------------------------- searches

// Number box: six digits, "000000" for nothing or a text that is not a number.
QString normaliseNumberSearch(const QString& typed);
// Amount boxes: "######0.00" in the regional form, "0,00"... "0" for a text
// that is not a number.
QString normaliseAmountSearch(const QString& typed);
// Amount of a box as typed in the regional form ("12,75" is 12.75).
double amountOf(const QString& box);

enum DepotOption { Depot49 = 0, Depot72 = 1, Depot45 = 2, AllDepots = 3 };

struct ListSearch {
    QString selclt = QStringLiteral("999999");
    QString selfac = QStringLiteral("0");
    QString selmontht = QStringLiteral("0");
    QString selmontttc = QStringLiteral("0");
    int depotOption = AllDepots;
};

// A selection with its bound values: `selection` is the statement without
// its order clause (kept for the heading sorts), `order` the order clause.
struct ListQuery {
    QString selection;
    QString order;
    QVariantList params;
    QString sql() const { return selection + order; }
};
ListQuery buildListQuery(const FacgesProfile& p, const ListSearch& s);
// Every document by number; one document.
ListQuery allDocumentsList();
ListQuery singleDocumentList(const QString& number);
// The documents not converted yet (mark "N"), by number.
ListQuery unconvertedDocumentsList();
// The same selection ordered by one field (heading sort, ascending).
ListQuery sortedBy(const ListQuery& q, const QString& field);

// ---------------------------------------------------------------- list buttons

// The caption of a transfer button that makes an invoice.
inline const QString kTransferToInvoiceCaption = QStringLiteral("Transfert en Facture");

struct ListButtons {
    bool transfer = false;          // cmdtransfert1 / cmdtransfert2
    bool transferToInvoice = false; // cmdtransec1 / cmdtransec2
    bool quoteToDeliveryNote = false;   // the grid's menu entry "Transfert en BL"
    bool remove = false;            // cmdsupprime
    bool deliveryLine5 = false;     // txtliv5
    bool hideNewDocument = false;   // cmdajout1 / cmdajout2 hidden (never shown again here)
    QString transferCaption;        // set whenever the transfer buttons are shown
    QString referenceCaption;       // Label3
    bool depotFrame = false;        // Frame27
    bool hideDiscountBoxes = false; // Txtrem / Txtesc
};
ListButtons listButtons(const FacgesProfile& p, const Context& c, Kind k);

// ---------------------------------------------------------------- depot totals

struct DepotTotals {
    double d49 = 0, d72 = 0, d45 = 0;
};
// Totals of fac_ht by depot range over the headers of `where` (with its values).
DepotTotals depotTotals(db::Database& docs, const QString& where, const QVariantList& params);
// Window captions of the VK lists.
QString deliveryTotalsCaption(const DepotTotals& t);
QString invoiceTotalsCaption(const DepotTotals& t, const QString& yyyymm);

// ---------------------------------------------------------------- hand-offs

// Print form of the list's print button ("" = none).
QString printFormFor(const FacgesProfile& p, const Context& c, Kind k, const QString& gvOstr,
                     const QString& customer = QString());

enum class TransferButton { First, Second };   // cmdtransfert pair, cmdtransec pair
struct TransferPlan {
    QString target;          // screen loaded by name
    QString refusalField;    // "" = no refusal test, else "fac_cpt" or "fac_ncl"
    QString refusalMessage;
    bool unloadsManager = true;
};
// Conversion of the current document; nullopt when the buttons are not offered.
std::optional<TransferPlan> transferPlan(const FacgesProfile& p, Kind k, TransferButton b);

} // namespace documents
