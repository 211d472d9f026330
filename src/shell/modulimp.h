#pragma once
// The printer dialog every print run opens before it prints.
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <functional>

class QWidget;

// Outcome of a cancelled printer dialog, as the print routines test it.
constexpr int cdlCancel = 32755;

// Shows the print dialog on the program's printer (print::Printer()): printer
// or PDF file, copies, duplex, orientation. Confirmed: the choices are applied
// to the printer and 0 is returned. Cancelled: the printer is unchanged and
// cdlCancel (32755) is returned. gl_imp_ok is "O" on return in both cases.
// The flags are kept for the callers (they all pass 0).
int ShowPrinterDialog(QWidget* owner, int flags = 0);

namespace shell {

// What the printer dialog offers, pre-filled from the current printer.
struct PrinterChoice {
    QString printerName;         // an installed printer ("" = keep the current one)
    bool toPdf = false;          // print to a PDF file
    QString pdfFile;             // "" = a file named per run in the application folder
    int copies = 1;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// Tests script the dialog: the script changes the choice and returns true to
// confirm, false to cancel. Empty = Qt's print dialog. When the program's
// printer is a recording surface and no script is set, the dialog is confirmed
// unchanged without being shown (there is no printer to choose).
using PrinterDialogScript = std::function<bool(PrinterChoice& choice)>;
void setPrinterDialogScript(PrinterDialogScript script);

// The choice the dialog starts from, and applying a confirmed choice to the
// program's printer.
PrinterChoice currentPrinterChoice();
void applyPrinterChoice(const PrinterChoice& choice);
// A PDF file that exists already is replaced only when the user says so.
bool mayWritePdf(const PrinterChoice& choice);

} // namespace shell
