#pragma once
// The VARDELLE print form: black frames and navy rules in "lucida sans
// unicode" under the firm's logo and trade lines, a footer picture on every
// sheet, lines at 8 points with the unit after the quantity and the net to
// pay grouped.
#include "printing/layout_form.h"

class UE_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    UE_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();
};
