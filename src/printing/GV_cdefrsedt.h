#pragma once
// The supplier orders of the beverage edition (cdefou.mdb), printed whole or
// as the remainder still to be delivered: the firm's letterhead, the supplier
// block, and a table of quantities and packaging. Nothing is priced, totalled
// or written back.
#include "printing/layout_form.h"

// A line of a supplier order as this form prints it; Nulls read as 0 or "".
struct SupplierOrderLine {
    QString article, colour, label, label2;
    double ordered = 0;      // fac_qte
    QString packing;         // fac_cd: "P" pallet, "C" layer
    QString layers, perLayer;   // fac_pal, fac_cou as stored ("" Null)
    QString type, container, conditioning;   // fac_typ, fac_con, fac_cdt
    double cases = 0;        // fac_qtec
    double delivered = 0;    // fac_qtel
    double remaining = 0;    // fac_qter
};
// The texts of the packaging places from x 5550: "Palette", "de 5 couches", " de 24".
QStringList packingTexts(const SupplierOrderLine& l);
// The lines a print shows: a remainder print passes over the lines with nothing left.
std::vector<SupplierOrderLine> printedOrderLines(const std::vector<SupplierOrderLine>& lines, bool remainder);

class GV_cdefrsedt : public printing::LayoutForm {
    Q_OBJECT
public:
    GV_cdefrsedt();
    // "C" each order whole, "R" the remainder only.
    QString x_edtcde = QStringLiteral("C");

protected:
    void Form_Load() override;
    void PreviewDocument(printing::DocumentContext& doc) override;
    bool nextPreviewScreen() override;
    void PrintDocumentCopy(print::PrintSurface& p, printing::DocumentContext& doc) override;
    int copiesOf(const printing::DocumentContext&) const override { return 1; }
    void askRunQuestions() override;
    QString captionFor() const override { return QStringLiteral("Ets Garveline"); }

private:
    std::vector<SupplierOrderLine> orderLines(const QString& number);
    QStringList supplierAddress(const QString& number);
    void printPageHeader(print::PrintSurface& p, const printing::DocumentContext& doc);
    // The packing texts of a line (packingTexts) in their column.
    void printPacking(print::PrintSurface& p, const QStringList& packing);
    // The rules of the line table from its left side to its right one.
    const std::vector<double>& columnRules() const;
    QString firm(const char* key, int companyRow = -2) const;
    void previewScreen(const printing::DocumentContext& doc);

    QImage logo_;
    std::vector<SupplierOrderLine> previewLines_;
    printing::ScreenPages pages_{22};
};
