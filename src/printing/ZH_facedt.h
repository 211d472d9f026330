#pragma once
// The garage print form (editions OZ and YW): the page of the family with a
// box for the vehicle (make, model, registration, mileage, VIN), a surcharge
// row in the totals, and the firm's letterhead as text (OZ) or as two
// pictures asked for once per run (YW, with gross price and line discount).
#include "printing/layout_form.h"
#include "shell/edition.h"

class ZH_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    ZH_facedt();
    using Style = shell::PrintingEdition::GarageStyle;
    static printing::PrintFormSetup formSetup(Style style);
    static printing::PageLayout pageLayout(Style style);

protected:
    void Form_Load() override;
    void printLetterhead(print::PrintSurface& p) override;
    void PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) override;
    printing::HeaderTotals headerTotals(const printing::DocumentTotals& t) const override;

private:
    Style style_;
    QImage bottom_;   // the banner at the foot of the pictures' letterhead
};
