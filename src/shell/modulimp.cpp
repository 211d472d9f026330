/*
 * Lets the user settle printer or PDF file, copies, duplex and orientation before a print run, and
 * writes the result on the shared surface that print::Printer() returns. With a script set,
 * ShowPrinterDialog passes a copy of the current choice to it, then asks mayWritePdf and finally
 * calls applyPrinterChoice. Without one, Qt's dialog writes straight on the QPrinter, and a
 * surface that has no QPrinter is simply confirmed. Orientation is held by both the QPrinter and
 * the surface, so the confirming paths that change it bring the two into line.
 */
#include "shell/modulimp.h"

#include "platform/os/os.h"
#include "platform/print/report.h"
#include "platform/print/surface.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"

#include <QAbstractPrintDialog>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace shell {

namespace {
// The script lives in a function-local static, built at first use and returned by reference, so
// the setter and the dialog work on the same object.
PrinterDialogScript& script() {
    static PrinterDialogScript s;
    return s;
}
} // namespace

void setPrinterDialogScript(PrinterDialogScript s) { script() = std::move(s); }

PrinterChoice currentPrinterChoice() {
    PrinterChoice c;
    print::PrintSurface& surface = print::Printer();
    c.orientation = surface.orientation();
    // The cast finds out whether a real QPrinter stands behind the surface. If not, just
    // orientation and device name are read, and copies and duplex keep the defaults of
    // PrinterChoice (1 and DuplexNone).
    if (auto* p = dynamic_cast<print::PrinterSurface*>(&surface)) {
        QPrinter& qp = p->printer();
        c.toPdf = qp.outputFormat() == QPrinter::PdfFormat;
        c.pdfFile = qp.outputFileName();
        c.printerName = c.toPdf ? QString() : qp.printerName();
        c.copies = qp.copyCount();
        c.duplex = qp.duplex();
    } else {
        c.printerName = surface.deviceName();
    }
    return c;
}

bool mayWritePdf(const PrinterChoice& c) {
    // No question is asked when nothing can be overwritten: a paper printer, an empty file name or
    // a file that does not exist yet. Otherwise "Non" is the default button, so pressing Enter at
    // once keeps the existing file.
    if (!c.toPdf || c.pdfFile.isEmpty() || !QFileInfo::exists(c.pdfFile)) return true;
    return ui::MsgBox(QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?").arg(QDir::toNativeSeparators(c.pdfFile)),
                      ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) == ui::vbYes;
}

void applyPrinterChoice(const PrinterChoice& c) {
    print::PrintSurface& surface = print::Printer();
    if (auto* p = dynamic_cast<print::PrinterSurface*>(&surface)) {
        QPrinter& qp = p->printer();
        if (c.toPdf) {
            qp.setOutputFormat(QPrinter::PdfFormat);
            qp.setOutputFileName(c.pdfFile);
        } else if (!c.printerName.isEmpty()) {
            // Printer names are matched ignoring case, as they always were.
            QString name = c.printerName;
            // A choice of "office" selects an installed "Office". When nothing matches, the name
            // goes to the printer as it was given.
            for (const QString& installed : QPrinterInfo::availablePrinterNames())
                if (installed.compare(c.printerName, Qt::CaseInsensitive) == 0) name = installed;
            qp.setOutputFormat(QPrinter::NativeFormat);
            qp.setPrinterName(name);
        }
        // A setting the printer refuses keeps its previous value.
        if (c.copies >= 1) qp.setCopyCount(c.copies);
        qp.setDuplex(c.duplex);
        qp.setPageOrientation(c.orientation);
    }
    // Done outside the cast, so that a surface without a QPrinter takes the orientation too.
    surface.setOrientation(c.orientation);
}

} // namespace shell

int ShowPrinterDialog(QWidget* owner, int /*flags*/) {
    int outcome = 0;
    print::PrintSurface& surface = print::Printer();
    auto* printerSurface = dynamic_cast<print::PrinterSurface*>(&surface);
    if (shell::script()) {
        // The script changes this copy, so a cancelled script, or a refusal to replace the PDF
        // file, leaves the printer as it was.
        shell::PrinterChoice choice = shell::currentPrinterChoice();
        if (!shell::script()(choice)) outcome = cdlCancel;
        else if (!shell::mayWritePdf(choice)) outcome = cdlCancel;
        else {
            shell::applyPrinterChoice(choice);
            if (choice.toPdf) print::rememberPdfFolder(choice.pdfFile);
        }
    } else if (printerSurface) {
        QPrinter& qp = printerSurface->printer();
        // The dialog starts from the QPrinter, so the orientation of the run has to be put there
        // before it opens.
        qp.setPageOrientation(surface.orientation());
        // Print to file: a name made of the report's title and the date, in
        // the folder used last (else the documents folder).
        if (qp.outputFormat() == QPrinter::PdfFormat)
            qp.setOutputFileName(print::proposedPdfPath(surface.documentTitle(), QDate::currentDate()));
        QPrintDialog dialog(&qp, owner);
        dialog.setWindowTitle(QStringLiteral("Imprimer"));
        // The PDF file is one of the printers offered.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        ui::setMousePointer(ui::vbDefault);
        if (dialog.exec() == QDialog::Accepted) {
            // The dialog wrote printer, file, copies, duplex and orientation
            // on the printer; the run's orientation follows it. (The dialog
            // itself asks before replacing an existing file.)
            surface.setOrientation(qp.pageLayout().orientation());
            if (qp.outputFormat() == QPrinter::PdfFormat) print::rememberPdfFolder(qp.outputFileName());
        } else {
            outcome = cdlCancel;
        }
    }
    // Set after a cancel as well, so callers must test the return value to tell the two outcomes
    // apart.
    gl_imp_ok = QStringLiteral("O");
    return outcome;
}
