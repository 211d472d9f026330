#pragma once
// The GARVELINE print form: the family's page with a narrower template whose
// VAT-code column is headed "T"; for the company "PIRO" quotes are titled
// "DEVIS N° " on paper and the caption reads "Edition PIRO".
#include "printing/layout_form.h"

class YG_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    YG_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();
};
