#pragma once
// The YORVE print form (editions YV and UB), for pre-printed paper: text
// only, in Courier New, lines in bold with the VAT code after the
// designation, gross price, line discount and net price, and the amounts of
// the discounts in the totals.
#include "printing/layout_form.h"

class YV_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    YV_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();

protected:
    void PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) override;
};
