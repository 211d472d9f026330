#pragma once
// What one screen asks of another it opens: handed to the opened screen with
// shell::openScreen / shell::openPrintForm and read in its Form_Load.
#include "data/document_kinds.h"

#include <QString>

namespace shell {

// Where a print range is read (PrintRequest::source, gl_src_edt). The codes
// are the print globals' own; two of them read like kinds but name sources.
inline const QString kSourceCurrent = QStringLiteral("FAC");      // the current file of the kind
inline const QString kSourceOrders = QStringLiteral("CDE");       // the orders' file, after a conversion into orders
inline const QString kSourceByNumber = QStringLiteral("NON");     // the invoice files searched for the first number
inline const QString kSourceArchive = QStringLiteral("HIS");      // archived invoices (historic.mdb)
inline const QString kSourceOldArchive = QStringLiteral("HHI");   // older archived invoices (histovte.mdb)

// Print (or show) the documents of a kind from first to last.
struct PrintRequest {
    documents::Kind kind = documents::Kind::Other;
    QString first;      // "000000": the first document of the file
    QString last;       // compared as a number
    QString current;    // the document the opener stands on
    QString mode;       // "EDT" print, "RED" re-print, "FBL" invoices of delivery notes
    QString source;     // kSourceCurrent, kSourceByNumber, the archives...
    QString option;     // bills on a re-print: "O"/"N"
    QString customer;   // the customer chosen, when the range is one customer's
    // The folder of the documents, as stored ("c:\\...\\"): "" the data
    // folder. Not a global: a print form asked for local documents reads them
    // from the local folder, never a same-numbered document of the server.
    QString folder;
    // The re-print dialog's own "Non" to "Génération traites/lcr": the forms
    // that honour it write no bill. The "N" other openers hand (the list, a
    // search) is no such answer.
    bool billsDeclined = false;
    // Openers build their whole request from what they show and never from
    // the globals, so an earlier print's bill choice or customer filter never
    // reaches the next one.
    // Writes the request into the print globals, which other screens read as
    // the current print range.
    void publish() const;
};

// Work on one document (convert it...).
struct DocumentRequest {
    QString number;
    QString folder;     // the folder of the documents ("" the data folder)
};

// Build a statistic of a kind ("1" ... "36", "96" ... "99").
struct StatisticRequest {
    QString kind;
};

// Print the manufacturing sheets (the sheet screen opened from the menu).
struct SheetPrintRequest {};

// Manage the documents of a kind.
struct DocumentKindRequest {
    documents::Kind kind = documents::Kind::Other;
};

} // namespace shell

namespace ui { class Form; }

namespace shell {
// The kind of documents a screen was opened for: its request (a kind, or a
// print range, which becomes the current print range), else the kind its
// opener wrote in gl_typ_doc (a code that names no kind: Kind::Other). The
// kind is the program's current kind of documents from then on (gl_typ_doc,
// left as the opener wrote it), which other screens read.
documents::Kind documentKindOf(const ui::Form& screen);
} // namespace shell
