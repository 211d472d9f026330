#pragma once
// The TRESSOL print form: the family's page in green under the firm's
// letterhead (a picture and lines of text), lines in regular weight with the
// unit after the quantity.
#include "printing/layout_form.h"

class NB_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    NB_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();
};
