#pragma once
// The KESTIL garage print form, for pre-printed paper: text only, in Courier
// New, with the vehicle on the document's data line, gross price and line
// discount on the lines, and on invoices the firm's four footer lines (from
// intitule.mdb) beside a summary of the customer, number and net to pay.
#include "printing/layout_form.h"

#include <array>

class zfacedtks : public printing::LayoutForm {
    Q_OBJECT
public:
    zfacedtks();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();

    // The four footer lines read at loading, each cut to 30 characters.
    std::array<QString, 4> txtfin;
    static std::array<QString, 4> readFooter(const QString& file);

protected:
    void Form_Load() override;
    void PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) override;
    void afterFoot(print::PrintSurface& p, const printing::DocumentContext& doc,
                   const printing::DocumentTotals& t) override;
};
