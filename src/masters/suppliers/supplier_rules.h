#pragma once
// Rules of the supplier and dealer files that need no window: the cards of
// the two records (data/suppliers.h), the list selections and their order, the code
// proposed for a new supplier, the CSV lines, the printed lists, the copy to
// the sister database and the fields the IR edition adds to old files.
#include "masters/common/csv_export.h"
#include "masters/common/list_prints.h"
#include "masters/common/sql_query.h"
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace masters::suppliers {

// ------------------------------------------------------------------ cards

// A supplier as its card holds it: every field is text; a Null field reads
// as the cleared value of the card.
struct SupplierCard {
    QString cod, nom, resp, ad1, ad2, ad3, cp, vil, tel, fax, tel2, fax2, mail, clt, memo, port, reglt;
    QString chemin;   // IR: the documents sub-folder
    QString exp;      // IR: "O" export supplier, "N" subject to VAT, "" not chosen (not written)
    bool operator==(const SupplierCard&) const = default;
};
// The card of a new supplier: a single space in the boxes the user is most
// likely to leave alone, an empty text in the others.
SupplierCard clearedSupplier();
// The card of the supplier of the current row (Null fields as the cleared
// card shows them).
SupplierCard readSupplier(const db::Recordset& rs);
// Writes the card into the current row of rs (in add or edit mode). The code
// is written with six digits when it is a number; the documents folder and
// the export flag only in the IR edition, the flag only when one is chosen.
void writeSupplier(db::Recordset& rs, const SupplierCard& r, bool irEdition);

// A dealer as its card holds it.
struct DealerCard {
    QString cod, nom, resp, ad1, ad2, ad3, cp, vil, tel, fax, tel2, fax2, mail, typ, clt;
    bool operator==(const DealerCard&) const = default;
};
DealerCard readDealer(const db::Recordset& rs);
// Writes every field as it stands, the code in upper case.
void writeDealer(db::Recordset& rs, const DealerCard& r);

// The fields of a row as read, to tell at the save whether another
// workstation changed the row meanwhile.
QVariantList rowSnapshot(const db::Recordset& rs);

// ------------------------------------------------------------------ selections

struct SupplierSelectionInput {
    QString selcodd, selcodf;       // typed code bounds
    QString combo10, combo11;       // code bound lists
    QString selnomd, selnomf;       // typed name bounds
    QString combo12, combo13;       // name bound lists
    bool sortByCode = true;         // Option3 "Code" (else "Nom")
};
struct SelectionResult {
    SqlQuery where;   // the selection without its order clause
    SqlQuery full;    // with its order clause
    bool resetCombo10 = false, resetCombo11 = false, resetCombo12 = false, resetCombo13 = false;
};
// Codes from "000000" to "999999" unless bounded; names compared on as many
// leading characters as the bound has (a bound of blanks adds nothing).
SelectionResult buildSupplierSelection(const SupplierSelectionInput& in);

struct DealerSelectionInput {
    QString selcodd, selcodf, combo10, combo11;
    QString selnomd, selnomf, combo12, combo13;
    QString combo30;   // dealer type
    QString combo80;   // billing customer
    bool sortByCode = true;
};
// Only the bounds chosen; a typed bound puts its list back on its first row.
SelectionResult buildDealerSelection(const DealerSelectionInput& in);

// Fields and captions of the list grids' columns, and the order a heading
// click gives ("" for a column that does not exist).
QStringList supplierColumnFields();
QStringList supplierColumnCaptions();
QString supplierHeadingOrder(const QString& edition, int column);
QStringList dealerColumnFields();
QStringList dealerColumnCaptions();
QString dealerHeadingOrder(int column);

// The statement that reads one record by its code (text compared without
// regard to case).
SqlQuery supplierByCode(const QString& code);
SqlQuery dealerByCode(const QString& code);

// ------------------------------------------------------------------ codes

// The code proposed for a new supplier: the next code after the highest code
// of six digits of the file that no supplier holds ("000001" for a file
// without one). Nothing when every code up to "999999" is taken.
std::optional<QString> nextFreeSupplierCode(db::Database& zendaro);

// ------------------------------------------------------------------ exports

QString supplierCsvHeader();
QString dealerCsvHeader();
QString supplierCsvLine(const db::Cursor& row);
QString dealerCsvLine(const db::Cursor& row);

// ------------------------------------------------------------------ prints

BoxedList supplierListLayout();
BoxedList dealerListLayout();
inline const QString kNoSupplierToPrint = QStringLiteral("Aucun fournisseur à imprimer pour cette sélection.");
inline const QString kNoDealerToPrint = QStringLiteral("Aucun concessionnaire à imprimer pour cette sélection.");
// The list of the records from the one the cursor stands on, on landscape
// pages (see printLandscapeRun).
int printSupplierList(print::PrintSurface& p, db::Cursor& rs, const QString& companyName);
int printDealerList(print::PrintSurface& p, db::Cursor& rs, const QString& companyName);

// ------------------------------------------------------------------ sister copy

// Fields of the supplier copied into the sister database, in order.
QStringList sisterCopyFields();
// Replaces every supplier of strfournis in the sister database `sisterFile`
// by the suppliers of `list` in `zendaro` (the list as selected, in its
// order, read one after the other): one transaction, so a failure leaves the
// sister table as it was. Returns the number of suppliers copied. Throws
// db::RuntimeError.
int copySuppliersToSister(db::Database& zendaro, const SqlQuery& list, const QString& sisterFile);

// ------------------------------------------------------------------ old files

// Adds a text field to a table of a file when no field has its name (letter
// case ignored), and gives every existing row `fill`, in one transaction.
// Returns true when the field was added. A missing file or table adds nothing.
bool addFieldWithValue(const QString& file, const QString& table, const QString& field, int size, const QString& fill);

} // namespace masters::suppliers

namespace masters::suppliers {

// ------------------------------------------------------------------ saving a card

enum class SaveOutcome { Saved, Exists, Missing };
// Error number of a row changed or deleted by another workstation since the
// card was opened.
constexpr int kChangedMeanwhile = 3197;
// Saves a card in one transaction: the record of the code is read again;
// adding a code that exists gives Exists and changing one that does not
// Missing, and nothing is written; a row that is no longer as `readRow` (the
// row as read when the card opened) raises kChangedMeanwhile. Otherwise the
// row is added or edited, `write` fills it and it is updated.
SaveOutcome saveCard(db::Database& database, const SqlQuery& byCode, bool adding, const QVariantList& readRow,
                     const std::function<void(db::Recordset&)>& write);

// Refusal of a new card whose code is already used, and of a card whose
// record is no longer there.
inline const QString kCodeExists = QStringLiteral("Ce code existe déjà");
inline const QString kCodeMissing = QStringLiteral("Ce code n'existe pas");
// A refused save: the message and the box that takes the focus ("" none).
struct CardRefusal {
    QString message;
    QString focus;
    friend bool operator==(const CardRefusal&, const CardRefusal&) = default;
};
// Every check of the supplier and dealer cards, in the order the user meets
// them: the code (`missingCode` the screen's own message), the name, then, once
// the file is read, the outcome of the save; nullopt when nothing is refused.
std::optional<CardRefusal> recordCardRefusal(const QString& code, const QString& name, const QString& missingCode);
std::optional<CardRefusal> saveRefusal(SaveOutcome outcome);

} // namespace masters::suppliers
