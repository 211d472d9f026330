#pragma once
// The TIMOL print form (seed trade), for pre-printed paper: text only, in
// Courier New. Its lines carry the article code, the packages and their
// kind; packing lines ("COLISSAGE/...") show their carriage; the totals count
// the sacks, containers and bigs of the document. Each document prints once;
// rewriting a bill already made is asked, except for invoices of delivery
// notes.
#include "printing/layout_form.h"

class TL_facedt : public printing::LayoutForm {
    Q_OBJECT
public:
    TL_facedt();
    static printing::PrintFormSetup formSetup();
    static printing::PageLayout pageLayout();

    // Packages counted by the lines printed: sacks, bigs, containers.
    double xnbs = 0, xnbb = 0, xnbc = 0;
    // The designation of a line on one row, or its two texts each on its
    // rows of the designation column.
    QStringList designationRows(print::PrintSurface& p, const data::DocumentLine& l) const;

protected:
    int copiesOf(const printing::DocumentContext&) const override { return 1; }
    void startLines() override;
    double lineStyle(print::PrintSurface& p, const data::DocumentLine& l) override;
    void PrintArticleLine(print::PrintSurface& p, const data::DocumentLine& l) override;
    int articleRows(print::PrintSurface& p, const data::DocumentLine& l) override;
    void PrintPageTop(print::PrintSurface& p, const printing::DocumentContext& doc) override;
    void afterVatRows(print::PrintSurface& p, const printing::DocumentContext& doc,
                      const printing::DocumentTotals& t) override;
    const printing::BillPolicy& billPolicy() const override;

private:
    printing::BillPolicy asking_, silent_;
};
