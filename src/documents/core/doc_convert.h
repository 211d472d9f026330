#pragma once
// Conversions without a window: a quote into a delivery note (XA_trscde), a
// delivery note into an invoice (XA_trsblv), a quote into an invoice or, in
// the multi-depot edition, into a delivery note (XA_trsdev); the chain of the
// trade edition (IR_trsarcde quote to acknowledged order, IR_trscde order to
// delivery note, IR_trsblv delivery note to invoice, IR_trsao call for tenders
// and IR_trsfrs delivery note to supplier order) and the multi-depot order to
// delivery note with its repricing (VK_trscde).
//
// A conversion is one transaction across the source file, the target file and
// zendaro.mdb: the next number of the target series, the copied header and
// lines, the marks of a converted delivery note and the article and depot
// counters are written together or not at all. A delivery note already marked
// converted is refused inside that transaction, so two workstations cannot
// both convert it.
//
// The screens are one family: the differences between them and between
// editions live in one profile (ConversionProfile) per screen and edition,
// in conversion_profile.h.
#include "documents/core/conversion_profile.h"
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
    AlreadyConverted,   // a source marked converted meanwhile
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
