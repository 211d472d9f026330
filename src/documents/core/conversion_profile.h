#pragma once
// The profiles of the conversion screens: what each screen shows, the files
// it reads and writes, the fields it copies, its counters and its print
// hand-off, per screen and edition; and the number series of the targets.
// One of the edition model's profile files (see shell/edition.h): the
// differences between editions the conversions know live here.
#include "documents/core/facges_profile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace documents {

// ---------------------------------------------------------------- profiles

enum class Conversion {
    QuoteToDeliveryNote,        // XA_trscde
    DeliveryNoteToInvoice,      // XA_trsblv
    QuoteToInvoice,             // XA_trsdev
    OrderToDeliveryNote,        // IR_trscde (the order of every edition but the multi-depot one)
    ChainedNoteToInvoice,       // IR_trsblv
    DepotOrderToDeliveryNote,   // VK_trscde
    QuoteToOrder,               // IR_trsarcde
    TendersToSupplierOrder,     // IR_trsao
    NoteToSupplierOrder,        // IR_trsfrs
};

// Where the date and the due date of the new document come from.
enum class DateRule {
    Today,        // the day of the conversion
    Term,         // the payment term of the source applied to the new date
    Copied,       // the source's own field
    SourceDate,   // the source's document date
};

// How the new header is made from the source header.
enum class HeaderRule {
    Copy,          // the listed fields, as they stand
    Dealer,        // made out to the customer account of the order's fac_blint
    FromTenders,   // a supplier order: the supplier kept, amounts cleared
    FromNote,      // a supplier order without supplier, delivered where the note went
};

// How each line is made from a source line.
enum class LineRule {
    Copy,            // the listed fields, as they stand
    Repriced,        // article lines priced again from the customer's tariff and discounts
    PricesCleared,   // prices, discounts and amounts 0
    PurchasePrice,   // priced at the purchase price, no discount
};

// The text line a conversion adds to name its source.
enum class TextLineRule {
    None,
    NamesSource,     // "<prefix><number> du <date>" under a fixed line number
    DeliveredTo,     // "Livraison : <name> <postcode>-<town>" after the last line
};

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
    QString convertedText = QStringLiteral("Ce document est transféré");   // the source was converted meanwhile
    // the pending list ("" caption: none)
    QString listCaption;        // caption of cmdvisu
    QStringList listHeadings;   // number, date, customer, name, amount
    // the screen hidden while this one is open, shown again after
    QString caller = QStringLiteral("XA_facges");
    // what is written
    HeaderRule headerRule = HeaderRule::Copy;
    LineRule lineRule = LineRule::Copy;
    QStringList headerFields;   // copied from the source header, in order
    QStringList lineFields;     // copied from each source line, in order
    DateRule documentDate = DateRule::Today;   // Today or SourceDate
    DateRule dueDate = DateRule::Term;
    bool newDocumentState = false;   // the new header's fac_cpt is "N" (else the source's)
    QStringList sourceMarks;         // header fields set to "T" on the source; a source holding one is refused
    bool marksSourceLines = false;   // the source lines' fac_bl become "999999"
    QString skippedLine;             // a source line not copied ("001": the attention line)
    QString skippedLabel;            // source lines whose label starts so are not copied
    TextLineRule textLine = TextLineRule::None;
    QString textLineNumber;          // NamesSource: "003" or "004"
    QString textLinePrefix;          // NamesSource: the start of its label
    bool textLineOfSourceDate = false;   // its fac_dat: the source's date (else the new document's)
    bool secondDiscountGrid = false;     // Repriced: articles marked pau_art take strparrempa
    bool representativeSeries = false;   // orders of the invoicing station stay at or below 210000
    bool customerReference = false;  // EH: fac_frn "<customer>/<count>"
    bool depotReference = false;     // VK: fac_blint "<mm><number> du <date>"
    // counters
    bool outstandingOrders = false;  // QM quote to delivery note: enc_art up, lines short of stock marked
    bool invoicedFromOutstanding = false;   // QM delivery note to invoice: stk3_art up, enc_art down
    bool stockExits = false;         // QM quote to invoice: stk3_art up on the line's stock article
    bool depotExits = false;         // VK: stk3_art of the article's stock article and the depot's exits
    // The new lines move the stock as the document manager's lines of the
    // target kind do in the edition (and a deletion gives it back).
    bool linesBookedAsEntered = false;
    // print hand-off
    QString printSource;             // gl_src_edt set before anything else (shell::kSourceCurrent...; "": left)
    bool asksSheetBySheet = false;   // OZ: "Edition feuille à feuille ? "
    QString sheetBySheetForm;        // OZ: the form of the answer Yes (No: printForm)
    bool showsReprintDialog = false; // XA: the re-print dialog, loaded then shown
    QString printForm;               // the form of the new document ("" = nothing printed from here)
    bool printFormOfUser = false;    // the form of the user's depot (VK_facedt49/72/45, none for another)
    QString reopens;                 // the manager shown on the new document instead of a print form
};

// The profile of a conversion in an edition (an unknown code gets the
// standard rules with its own code).
const ConversionProfile& conversionProfile(Conversion c, const QString& edition);
// The profile of a conversion screen by its name; nothing for another name.
std::optional<Conversion> conversionOfScreen(const QString& screen);

// The print form the conversion hands the new document to ("" = none);
// `customer` is the new document's customer code (XA_trsdev of VK: the
// site's form), `uti` the user's depot (VK_trscde: the depot's form).
QString conversionPrintForm(const ConversionProfile& p, const QString& customer, const QString& uti = QString());

// ---------------------------------------------------------------- numbering

// Strict bounds of the target series of a conversion for a user code
// (gl_uti) and a representative (gl_vqd): "" = no bound.
struct SeriesBounds {
    QString above, below;
};
SeriesBounds conversionSeries(const ConversionProfile& p, const QString& uti, const QString& vqd = QString());
// The number after `highest` in the series ("" = the series is empty: its
// first number); nothing when the series is full.
std::optional<QString> nextInSeries(const SeriesBounds& s, const QString& highest);

// Depot code of a user code in the multi-depot edition ("49" → "DEP049");
// "" for a code that names no depot.
QString depotOfUser(const QString& uti);

} // namespace documents
