#pragma once
// The standard print form: invoices, delivery notes and proformas previewed on
// screen and printed with their letterhead, lines, totals by VAT rate and
// payment terms; the totals are written back into the header and an invoice
// paid by bill of exchange gets its bill.
#include "printing/layout_form.h"

class MQ_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    MQ_facedt();

    // Its document files by kind, in the edition in force.
    static printing::SourceTable sources();
    static printing::PageLayout pageLayout();

    QString xcode = QStringLiteral("000000");   // equipment of the last line printed

protected:
    void printLetterhead(print::PrintSurface& p) override;
    void startLines() override;
    void afterLine(print::PrintSurface& p, const data::DocumentLine& l) override;
    int rowsAfter(print::PrintSurface& p, const data::DocumentLine& l) override;

private:
    // The equipment row of a line whose equipment differs from the line's
    // before ("" none).
    QString equipmentAfter(const data::DocumentLine& l);
};
