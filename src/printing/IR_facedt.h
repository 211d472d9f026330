#pragma once
// The print form of the handling-equipment edition: order acknowledgements,
// quotes, delivery notes, invoices, calls for tenders and supplier orders,
// each printed with its prices or as a quantities-only copy. It is the depot
// engine with its own page header (titles by kind, supplier layout) and foot
// (picture, the firm's identity lines, conditions of sale).
#include "printing/depot_form.h"

class IR_facedt : public printing::DepotForm {
    Q_OBJECT
public:
    IR_facedt();
    static printing::DepotPolicy depotPolicy();

    void Txtval_GotFocus();
    void Txtval_LostFocus();
    void cmdValide_Click();

    ui::Frame* Frame3 = nullptr;          // "Edition valorisée (O/N)"
    ui::Label* Label3 = nullptr;
    ui::TextBox* Txtval = nullptr;        // "O" with prices, "N" quantities only
    ui::CommandButton* cmdValide = nullptr;
    QLabel* Image2 = nullptr;             // the footer picture (hidden)

protected:
    void Form_Load() override;
    void PreviewDocument(printing::DocumentContext& doc) override;
    bool askBeforeDialog() override;
    QString captionFor() const override { return QStringLiteral("I.D.R.A."); }
    void printLetterhead(print::PrintSurface& p) override;
    void printPageHeader(print::PrintSurface& p, const printing::DocumentContext& doc) override;
    void printFooter(print::PrintSurface& p) override;
    bool pricedCopy() const override;
    void printUnpricedBlock(print::PrintSurface& p) override;

private:
    bool supplierKind() const;
    void printSupplierBlocks(print::PrintSurface& p, const printing::DocumentContext& doc);
    void printCustomerBlocks(print::PrintSurface& p, const printing::DocumentContext& doc);
    // A line of the firm's identity: the form's setting `key`, else made of
    // the company row (name and address; SIRET and VAT number).
    QString firmLine(const char* key) const;

    QImage footer_;
    bool answered_ = false;   // the price question was answered for this run
};
