#pragma once
// The standard print form: invoices, delivery notes and proformas previewed on
// screen and printed with their letterhead, lines, totals by VAT rate and
// payment terms; the totals are written back into the header and an invoice
// paid by bill of exchange gets its bill.
#include "printing/print_frame.h"

class MQ_facedt : public printing::PrintForm {
    Q_OBJECT
public:
    MQ_facedt();

    // Its document files by kind.
    static printing::SourceTable sources();

    // Form state shared by the page header, the body and the preview.
    double Y = 0;
    int xpage = 0;
    QString xcode = QStringLiteral("000000");
    std::array<vb::Money, 4> xht{};   // VAT bases of the codes "0" to "3"

protected:
    void PreviewDocument(printing::DocumentContext& doc) override;
    void PrintDocumentCopy(print::PrintSurface& p, printing::DocumentContext& doc) override;
    void askRunQuestions() override;
    QString captionFor() const override;

private:
    void PreviewHeader(const printing::DocumentContext& doc);
    void PrintPageHeader(print::PrintSurface& p, const printing::DocumentContext& doc);
    void PrintDocumentLines(print::PrintSurface& p, printing::DocumentContext& doc);
    void PrintTextLine(print::PrintSurface& p, const printing::DocumentContext& doc, const QString& memo);
    void PrintEquipment(print::PrintSurface& p, const QString& code);
    void PrintTotals(print::PrintSurface& p, printing::DocumentContext& doc);
    bool isPiro() const;
};

// The title of a document kind on the printed page ("" none).
QString mqTitleText(const QString& kind, bool piro);
