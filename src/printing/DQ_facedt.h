#pragma once
// The MARSEC print form: black frames and navy rules in "lucida sans
// unicode" under the firm's letterhead text, its legal and bank lines at the
// foot of every sheet, the unit after the quantity and an invoice's
// insurance line under the payment terms.
#include "printing/layout_form.h"

class DQ_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    DQ_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();
};
