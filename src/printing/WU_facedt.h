#pragma once
// The QUELMAR print form, for pre-printed paper: text only, in Verdana. Its
// lines take their size and weight from the line (family: the size;
// sub-family: "G" bold, "NS" not underlined), six VAT codes, and every
// document ends with the late-payment terms and the firm's VAT number.
#include "printing/layout_form.h"

class WU_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    WU_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();
    // The size, weight and underline a line's family and sub-family give,
    // and the distance from the row before.
    struct LineStyle {
        double size = 10;
        bool bold = false, underline = false;
        double advance = 300;
    };
    static LineStyle styleOf(const data::DocumentLine& l);

protected:
    double lineStyle(print::PrintSurface& p, const data::DocumentLine& l) override;
};
