#pragma once
// The league's print form: invoices of its member clubs, with the number of
// players and of lines per player on the league's lines, the club's number,
// and the association's line instead of any bill of exchange. The re-print
// dialog may hand it one club's documents only; each run asks which of the
// two organisations' letterheads it prints on.
#include "printing/layout_form.h"

class XK_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    XK_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();


protected:
    bool askBeforeDialog() override;
    void askRunQuestions() override {}
    void printLetterhead(print::PrintSurface& p) override;
    void afterFoot(print::PrintSurface& p, const printing::DocumentContext& doc,
                   const printing::DocumentTotals& t) override;
    const printing::BillPolicy& billPolicy() const override;

private:
    QImage chosen_;
    bool withHead_ = false;   // the run asked for the letterhead
};
