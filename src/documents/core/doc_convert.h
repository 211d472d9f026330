#pragma once
// Conversions without a window: a quote into a delivery note (XA_trscde), a
// delivery note into an invoice (XA_trsblv), a quote into an invoice or, in
// the multi-depot edition, into a delivery note (XA_trsdev).
//
// A conversion is one transaction across the source file, the target file and
// zendaro.mdb: the next number of the target series, the copied header and
// lines, the marks of a converted delivery note and the article and depot
// counters are written together or not at all. A delivery note already marked
// converted is refused inside that transaction, so two workstations cannot
// both convert it.
//
// The three screens are one family: the differences between them and between
// editions live in one profile (ConversionProfile) per screen and edition.
#include "documents/core/facges_profile.h"
#include "platform/db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace documents {

// ---------------------------------------------------------------- due date

// The due-date rule of a payment term (strparrgt) as conversions read it.
struct ConversionTerm {
    double a = 0;   // 1 = due at the end of the month
    double b = 0;   // months added; a fractional part adds fifteen days
    double c = 0;   // fixed day of the month, 0 = none
};
// The term of a payment code in strparrgt of zendaro.mdb, reached on `d`
// under `schema`; empty fields count as 0. Nothing when the code has no term.
std::optional<ConversionTerm> findConversionTerm(db::Database& d, const QString& code,
                                                 const QString& schema = QStringLiteral("main"));
// Due date "dd/mm/yyyy" of a converted document dated `documentDate`
// ("dd/mm/yyyy"): the document date itself without a term (or when the date is
// not a date). A day the month does not have is brought back to the month's
// last day, so the result is always a real date.
QString conversionDueDate(const QString& documentDate, const std::optional<ConversionTerm>& term);

// ---------------------------------------------------------------- profiles

enum class Conversion { QuoteToDeliveryNote, DeliveryNoteToInvoice, QuoteToInvoice };

struct ConversionProfile {
    Conversion conversion = Conversion::QuoteToInvoice;
    QString edition;
    // screen
    QString screen;          // "XA_trscde", "XA_trsblv", "XA_trsdev"
    QString caption;
    QString label1, label3;  // texts before and after the number
    // files
    QString sourceFile, targetFile;
    Kind targetKind = Kind::FAC;
    QString emptyText;       // shown when the source has no line at all
    // what is written
    QStringList headerFields;   // copied from the source header, in order
    QStringList lineFields;     // copied from each source line, in order
    bool newDocumentState = false;   // the new header's fac_cpt is "N" (else the source's)
    bool marksSource = false;        // the source is marked converted (fac_cpt "T", lines fac_bl "999999")
    bool customerReference = false;  // EH: fac_frn "<customer>/<count>"
    bool depotReference = false;     // VK: fac_blint "<mm><number> du <date>"
    // counters
    bool outstandingOrders = false;  // QM quote to delivery note: enc_art up, lines short of stock marked
    bool invoicedFromOutstanding = false;   // QM delivery note to invoice: stk3_art up, enc_art down
    bool stockExits = false;         // QM quote to invoice: stk3_art up on the line's stock article
    bool depotExits = false;         // VK: stk3_art of the article's stock article and the depot's exits
    // print hand-off
    bool sourceIsCurrentFile = false;   // gl_src_edt "FAC" before anything else
    bool asksSheetBySheet = false;   // OZ: "Edition feuille à feuille ? "
    QString sheetBySheetForm;        // OZ: the form of the answer Yes (No: printForm)
    bool showsReprintDialog = false; // XA: the re-print dialog, loaded then shown
    QString printForm;               // the form of the new document ("" = nothing printed from here)
};

// The profile of a conversion in an edition (an unknown code gets the
// standard rules with its own code).
const ConversionProfile& conversionProfile(Conversion c, const QString& edition);
// The profile of a conversion screen by its name; nothing for another name.
std::optional<Conversion> conversionOfScreen(const QString& screen);

// The print form the conversion hands the new document to ("" = none);
// `customer` is the new document's customer code (VK: the site's form).
QString conversionPrintForm(const ConversionProfile& p, const QString& customer);

// ---------------------------------------------------------------- numbering

// Strict bounds of the target series of a conversion for a user code
// (gl_uti): "" = no bound.
struct SeriesBounds {
    QString above, below;
};
SeriesBounds conversionSeries(const ConversionProfile& p, const QString& uti);
// The number after `highest` in the series ("" = the series is empty: its
// first number); nothing when the series is full.
std::optional<QString> nextInSeries(const SeriesBounds& s, const QString& highest);

// Depot code of a user code in the multi-depot edition ("49" → "DEP049");
// "" for a code that names no depot.
QString depotOfUser(const QString& uti);

// ---------------------------------------------------------------- the conversion

struct ConversionRequest {
    QString dataFolder;   // gl_chemin
    QString number;       // gl_num_doc: the document to convert
    Context ctx;          // edition, user (series and depot), workstation
    QDate today;          // the date of the new document
    QString dueDate;      // its due date "dd/mm/yyyy" ("" = the source's payment term)
};

enum class ConversionStatus {
    Converted,
    NoLines,            // the source has no line at all, not even "000"
    NoHeader,           // the source's header is missing
    AlreadyConverted,   // a delivery note marked converted meanwhile
    SeriesFull,         // no number left in the target series
};

struct ConversionResult {
    ConversionStatus status = ConversionStatus::Converted;
    QString number;      // the new document's number
    QString date;        // its date "dd/mm/yyyy"
    QString dueDate;     // its due date "dd/mm/yyyy"
    QString customer;    // its customer code
};

inline const QString kImpossibleText = QStringLiteral("Transfert impossible");
inline const QString kSourceMissingText = QStringLiteral("Ce document n'existe plus : un autre poste l'a supprimé.");
inline const QString kConvertedText = QStringLiteral("Ce document est transféré");

// The plain OK boxes of a refused conversion, in order.
QStringList refusalTexts(const ConversionProfile& p, ConversionStatus s);

// Converts the document in one transaction. Raises the engine's error on a
// failure; nothing is then written.
ConversionResult convertDocument(const ConversionProfile& p, const ConversionRequest& r);

} // namespace documents
