// Customer screen: the printouts of the print button.
#include "masters/customers/XA_cltges.h"

#include "masters/common/list_screen.h"
#include "masters/customers/clt_prints.h"
#include "platform/print/surface.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/msgbox.h"
#include "shell/globals.h"
#include "shell/modulimp.h"
#include "shell/mvfinit.h"

using namespace masters::customers;

namespace {

// Every ending of a printout: the document goes out, the printer back to
// portrait (the screen closes after).
void endPrintJob() { masters::endPrintRun(); }

} // namespace

void XA_cltges::CmdImp_Click() {
    CustomerReport report = CustomerReport::List;
    if (edition().beverage) {
        for (int i = 0; i < int(Option11.size()); ++i)
            if (Option11[size_t(i)] && Option11[size_t(i)]->isChecked()) report = customerReportFromIndex(i);
    }

    // The dialog proposes a PDF file named after the report.
    print::Printer().setDocumentTitle(customerReportTitle(report));
    if (ShowPrinterDialog(this, 0) == cdlCancel) {
        endPrintJob();
        cmdquitte_Click();
        return;
    }

    try {
        // A screen whose opening could not open the data file has no list.
        if (!Db1) db::raise(db::errFileNotFound);
        // The list's selection and order, as the list shows it now.
        SqlQuery list = listQuery();
        if (list.sql.isEmpty() && listModel_) list = SqlQuery{listModel_->sql(), listModel_->params()};
        const ReportSelection selection = customerReportSelection(report, list.sql, list.params);
        req_sql = selection.sql;
        printSelection_ = selection;
        // the list shows the customers printed; no card stays read
        Rs1.reset();
        showInList(selection.sql, selection.params);
        // the customers read one after the other, whatever their number
        db::Cursor customers(Db1, selection.sql, selection.params);
        if (!customers.next()) {
            endPrintJob();
            ui::MsgBox(kNoCustomerToPrint, ui::vbOKOnly + ui::vbExclamation);
            cmdquitte_Click();
            return;
        }
        // Landscape pages; the document ends and the printer goes back to
        // portrait inside, after an error too.
        printCustomerReport(print::Printer(), customers, report, gl_spe_nom);
        cmdquitte_Click();
    } catch (const std::exception& e) {
        // A print given up on an error still ends its document, sets the
        // printer back to portrait and closes the screen, as every end of a
        // customer printout does; a cancel says nothing more.
        const auto* dbError = dynamic_cast<const db::RuntimeError*>(&e);
        if (!dbError || dbError->number() != cdlCancel) ui::reportError(e);
        endPrintJob();
        cmdquitte_Click();
    }
}

// The prints read the selection the print button left (the list's).
void XA_cltges::reprint(CustomerReport report) {
    if (!printSelection_ || !Db1) db::raise(db::errNoCurrentRecord);
    printCustomerReport(print::Printer(), *Db1, report, *printSelection_, gl_spe_nom);
}
void XA_cltges::PrintCustomerList() { reprint(CustomerReport::List); }
void XA_cltges::PrintPhoneDirectory() { reprint(CustomerReport::Directory); }
void XA_cltges::PrintDepositState() { reprint(CustomerReport::Deposits); }

void XA_cltges::PrintCustomerListHeader() { Y = printCustomerListHeader(print::Printer(), gl_spe_nom); }
void XA_cltges::PrintPhoneDirectoryHeader() { Y = printPhoneDirectoryHeader(print::Printer(), gl_spe_nom); }
void XA_cltges::PrintDepositStateHeader() { Y = printDepositStateHeader(print::Printer(), gl_spe_nom); }
