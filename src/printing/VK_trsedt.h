#pragma once
// The transfer notes between depots (bontrs.mdb): the depot engine without
// prices, totals or write-back, with the letterhead of the depot the user is
// logged in at and a narrow frame of designations and quantities.
#include "printing/depot_form.h"

class VK_trsedt : public printing::DepotForm {
    Q_OBJECT
public:
    VK_trsedt();
    static printing::DepotPolicy depotPolicy();

protected:
    void Form_Load() override;
    void PreviewDocument(printing::DocumentContext& doc) override;
    bool nextPreviewScreen() override;
    int copiesOf(const printing::DocumentContext&) const override { return 1; }
    QString captionFor() const override;
    bool pricedCopy() const override { return false; }
    void printPageHeader(print::PrintSurface& p, const printing::DocumentContext& doc) override;

private:
    // The depots of departure and arrival of a note.
    std::pair<QString, QString> depotsOf(const QString& number);
    void previewScreen(const printing::DocumentContext& doc);

    QImage logo45_, logo49_;
    std::vector<data::DocumentLine> previewLines_;
    printing::ScreenPages pages_{24};
};
